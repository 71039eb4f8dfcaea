#pragma once

#include <QString>

#include <optional>

struct _xmlNode;

// A read-only view of one node of the parsed preset catalogue. It does not own the node:
// it is valid while the PresetCatalogue that produced it lives and has not been reloaded.
// Child positions count every child node in document order except whitespace-only text,
// so that entry i of a combo box filled from a node stands for child i of that node.
class CatalogueNode {
public:
    CatalogueNode() = default;
    explicit CatalogueNode(_xmlNode* node)
        : node_(node)
    {
    }

    bool isNull() const { return node_ == nullptr; }

    // The node's name as a DOM reports it: the qualified element name, or "#text",
    // "#comment", "#cdata-section" or the target of a processing instruction.
    QString name() const;

    int childCount() const;
    // Child node i (from 0) in document order; a null node when i is out of range.
    CatalogueNode child(int index) const;

    // The value of the named attribute when this is an element that carries it.
    // A present attribute with an empty value gives an empty text.
    std::optional<QString> attribute(const QString& attributeName) const;

    template <typename Visit> void forEachChild(Visit visit) const
    {
        for (CatalogueNode node = firstChild(); !node.isNull(); node = node.nextSibling())
            visit(node);
    }

private:
    CatalogueNode firstChild() const;
    CatalogueNode nextSibling() const;

    _xmlNode* node_ = nullptr;
};
