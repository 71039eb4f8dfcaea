#include "cli/ShellQuote.h"

#include <algorithm>

namespace {

bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("_-+=:,./@%").contains(c);
}

} // namespace

QByteArray ShellQuote(const QByteArray& argument)
{
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), isPlain))
        return argument;
    QByteArray quoted = "'";
    for (const char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}

QByteArray ShellCommand(const QList<QByteArray>& arguments)
{
    QByteArray command;
    for (const QByteArray& argument : arguments) {
        if (!command.isEmpty())
            command += ' ';
        command += ShellQuote(argument);
    }
    return command;
}
