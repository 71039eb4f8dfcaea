/*
 * Parses the preset catalogue with libxml2 into a document the class owns, and hands out
 * CatalogueNode views of its root and its format entries. Each load first drops the previous
 * document, so nodes from an earlier load must not be used after it.
 */
#include "presets/PresetCatalogue.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The catalogue never refers to anything outside itself: refuse every external entity and DTD.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    // Returning null makes any request for an external entity or DTD fail.
    return nullptr;
}

void ignoreParserMessage(void*, xmlErrorPtr)
{
}

struct FreeParserContext {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

} // namespace

void PresetCatalogue::FreeDocument::operator()(_xmlDoc* document) const
{
    xmlFreeDoc(document);
}

PresetCatalogue::PresetCatalogue() = default;
PresetCatalogue::~PresetCatalogue() = default;

void PresetCatalogue::clear()
{
    document_.reset();
}

bool PresetCatalogue::load(const QString& path)
{
    clear();
    // Only a regular file is read: a FIFO or device would block or never end.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes)
        return false;
    // The size limit is checked before this, so at most maxFileBytes bytes are read into memory.
    const QByteArray bytes = file.read(file.size());

    xmlSetExternalEntityLoader(refuseExternalEntity);
    std::unique_ptr<xmlParserCtxt, FreeParserContext> context(xmlNewParserCtxt());
    if (!context)
        return false;
    xmlSetStructuredErrorFunc(nullptr, ignoreParserMessage);
    // NONET blocks network access, NOBLANKS drops ignorable blank text, NOENT substitutes entities
    // in place, and NOERROR with NOWARNING keep libxml2 from printing reports.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOENT | XML_PARSE_NOERROR
        | XML_PARSE_NOWARNING;
    xmlDocPtr parsed = xmlCtxtReadMemory(
        context.get(), bytes.constData(), int(bytes.size()), nullptr, nullptr, options);
    std::unique_ptr<_xmlDoc, FreeDocument> document(parsed);
    // A document that was produced but is not well formed is freed here and rejected.
    if (!document || !context->wellFormed)
        return false;
    document_ = std::move(document);
    return true;
}

CatalogueNode PresetCatalogue::rootElement() const
{
    return CatalogueNode(document_ ? xmlDocGetRootElement(document_.get()) : nullptr);
}

CatalogueNode PresetCatalogue::checkedRoot() const
{
    const CatalogueNode root = rootElement();
    // The root name is compared case-insensitively, so "Presets" is accepted too.
    if (root.isNull() || root.name().toLower() != QLatin1String("presets"))
        return {};
    return root;
}

CatalogueNode PresetCatalogue::formatEntry(int index) const
{
    // A wrong root or an out-of-range index gives a null node.
    return checkedRoot().child(index);
}
