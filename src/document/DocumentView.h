#pragma once
// What the document asks of a view: exchange its controls with the document.
// A view reaches its document through its own reference; the document keeps
// only a list of the views to refresh.

class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // store false: load the controls from the document; store true: write what
    // the user edited back into the document.
    virtual void UpdateData(bool store) = 0;
};
