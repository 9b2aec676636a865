#pragma once
// A document on a recording message box with a view that counts its refreshes,
// for the tests that walk command texts through EvaluateCommand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "language/InterpreterMatrices.h"
#include "platform/MessageBox.h"

// Records every exchange it is asked for, with the reporter count it saw.
class CCountingView : public IDocumentView {
public:
    explicit CCountingView(CKorvDoc& doc) : m_doc(doc) {}
    void UpdateData(bool store) override {
        (store ? m_nStores : m_nLoads)++;
        m_countsSeen.push_back(m_doc.Reporter().Count());
        m_bScopeInstalled = m_bScopeInstalled && &CurrentWarningReporter() == &m_doc.Reporter();
    }
    void Reset() {
        m_nLoads = m_nStores = 0;
        m_countsSeen.clear();
    }

    CKorvDoc& m_doc;
    int m_nLoads = 0;
    int m_nStores = 0;
    std::vector<unsigned> m_countsSeen;
    bool m_bScopeInstalled = true;
};

class DocumentTest : public testing::Test {
protected:
    DocumentTest() {
        m_doc.AddView(m_first);
        m_doc.AddView(m_second);
        m_doc.OnNewDocument();
        m_first.Reset();
        m_second.Reset();
    }

    CMatrix& Reg(char letter) { return *m_doc.GetRegister(letter); }
    void Set(char letter, const MatrixRows& rows) { Reg(letter) = MakeMatrix(rows); }

    CRecordingMessageBox m_messages;
    CKorvDoc m_doc{m_messages};
    CCountingView m_first{m_doc};
    CCountingView m_second{m_doc};
};
