/*
 * Quotes arguments for a POSIX shell: plain arguments pass through unchanged, the rest go in
 * single quotes, and shellCommand joins the quoted words.
 */
#include "cli/ShellQuote.h"

#include <algorithm>

namespace {

bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("_-+=:,./@%").contains(c);
}

} // namespace

QByteArray shellQuote(const QByteArray& argument)
{
    // An empty argument is not plain and comes out as '', so it still counts as a word.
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

QByteArray shellCommand(const QList<QByteArray>& arguments)
{
    QByteArray command;
    for (const QByteArray& argument : arguments) {
        if (!command.isEmpty())
            command += ' ';
        command += shellQuote(argument);
    }
    return command;
}
