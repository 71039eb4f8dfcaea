#pragma once

#include "presets/CatalogueNode.h"

#include <QString>

#include <memory>

struct _xmlDoc;

// The parsed preset catalogue ("presets.xml"). Loading is safe against hostile files:
// no network, no external entities or DTDs are fetched, entity expansion is bounded by the
// parser, and files larger than maxFileBytes are refused unread.
class PresetCatalogue {
public:
    static constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

    PresetCatalogue();
    ~PresetCatalogue();
    PresetCatalogue(const PresetCatalogue&) = delete;
    PresetCatalogue& operator=(const PresetCatalogue&) = delete;

    // Drops any document held, then reads and parses the file. True when a well-formed
    // document was parsed; false leaves no document.
    bool load(const QString& path);
    void clear();

    bool hasDocument() const { return document_ != nullptr; }

    // The document's root element, whatever its name; null without a document.
    CatalogueNode rootElement() const;

    // The root check of every walk after loading: the root element when its name,
    // lower-cased, is "presets"; otherwise null.
    CatalogueNode checkedRoot() const;

    // Format entry at position i: child i of the checked root, or null.
    CatalogueNode formatEntry(int index) const;

private:
    struct FreeDocument {
        void operator()(_xmlDoc* document) const;
    };
    std::unique_ptr<_xmlDoc, FreeDocument> document_;
};
