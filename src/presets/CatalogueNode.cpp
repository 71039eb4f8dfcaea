/*
 * Walks the libxml2 tree of a parsed catalogue, skipping whitespace-only text nodes so that child
 * positions match the header's numbering. childCount, child and forEachChild all step through
 * firstChild and nextSibling, so each of them walks the children from the start.
 */
#include "presets/CatalogueNode.h"

#include <libxml/tree.h>

namespace {

QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

bool isWhitespaceOnlyText(const xmlNode* node)
{
    if (node->type != XML_TEXT_NODE)
        return false;
    // A text node with empty or no content also counts as whitespace-only.
    for (const xmlChar* c = node->content; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

xmlNode* skipWhitespace(xmlNode* node)
{
    while (node && isWhitespaceOnlyText(node))
        node = node->next;
    return node;
}

} // namespace

QString CatalogueNode::name() const
{
    if (!node_)
        return {};
    switch (node_->type) {
    case XML_ELEMENT_NODE:
        // A namespaced element is reported with its prefix, as "p:format".
        if (node_->ns && node_->ns->prefix)
            return fromXml(node_->ns->prefix) + u':' + fromXml(node_->name);
        return fromXml(node_->name);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    default:
        return fromXml(node_->name);
    }
}

CatalogueNode CatalogueNode::firstChild() const
{
    return CatalogueNode(node_ ? skipWhitespace(node_->children) : nullptr);
}

CatalogueNode CatalogueNode::nextSibling() const
{
    return CatalogueNode(node_ ? skipWhitespace(node_->next) : nullptr);
}

int CatalogueNode::childCount() const
{
    int count = 0;
    forEachChild([&count](CatalogueNode) { ++count; });
    return count;
}

CatalogueNode CatalogueNode::child(int index) const
{
    // Negative indexes give null; otherwise the loop steps index times from the first child and
    // ends null when the children run out.
    if (index < 0)
        return {};
    CatalogueNode node = firstChild();
    for (; !node.isNull() && index > 0; --index)
        node = node.nextSibling();
    return node;
}

std::optional<QString> CatalogueNode::attribute(const QString& attributeName) const
{
    if (!node_ || attributeName.isEmpty() || node_->type != XML_ELEMENT_NODE)
        return std::nullopt;
    const QByteArray key = attributeName.toUtf8();
    xmlAttr* attr = xmlHasProp(node_, reinterpret_cast<const xmlChar*>(key.constData()));
    // xmlHasProp also returns DTD default declarations, which are not XML_ATTRIBUTE_NODE; the type
    // check keeps only attributes written on the element.
    if (!attr || attr->type != XML_ATTRIBUTE_NODE)
        return std::nullopt;
    // Entity references in the value are substituted; a null result becomes an empty text.
    xmlChar* value = xmlNodeListGetString(node_->doc, attr->children, 1);
    QString text = fromXml(value);
    xmlFree(value);
    return text;
}
