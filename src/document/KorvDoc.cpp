#include "document/KorvDoc.h"

#include <algorithm>
#include <cstring>

#include "document/DocumentView.h"

CKorvDoc::CKorvDoc(IMessageBox& messages) : m_messages(messages), m_reporter(&messages) {}

CMatrix* CKorvDoc::GetRegister(char letter) {
    if (letter == '\0') return nullptr;
    const char* found = std::strchr(kStorageOrder, letter);
    return found ? &m_registers[static_cast<std::size_t>(found - kStorageOrder)] : nullptr;
}

const CMatrix* CKorvDoc::GetRegister(char letter) const {
    return const_cast<CKorvDoc*>(this)->GetRegister(letter);
}

std::array<CMatrix*, CKorvDoc::kRegisters> CKorvDoc::RegisterTable() {
    std::array<CMatrix*, kRegisters> table{};
    int entry = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (letter != 'O') table[static_cast<std::size_t>(entry++)] = GetRegister(letter);
    return table;
}

void CKorvDoc::InitCalculator() {
    CWarningScope scope(m_reporter);
    CMatrix& r = *GetRegister('R');
    r.SetSize(3, 1, "");
    r.ZeroAll();
    *GetRegister('B') = U();
    *GetRegister('A') = *GetRegister('B');
    // Each register of the chain is assigned from the one before it.
    const char* chain = "RZYXWVQKJIHGFEDC";
    for (const char* to = chain + 1; *to != '\0'; ++to)
        *GetRegister(*to) = *GetRegister(to[-1]);
    m_scalar = CComplex(0.0, 0.0);
    m_command.clear();
    m_displayCaption = U().m_caption;
    UpdateAllViewsData();
}

void CKorvDoc::UpdateAllViewsData() {
    CWarningScope scope(m_reporter);
    m_reporter.ResetCount();
    // A view may add or remove views while it refreshes; walk a copy of the list.
    const std::vector<IDocumentView*> views = m_views;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i == 0) {
            if (!m_bSaveAndValidate) views[i]->UpdateData(false);
        } else {
            views[i]->UpdateData(m_bSaveAndValidate);
        }
    }
}

bool CKorvDoc::OnNewDocument() {
    InitCalculator();
    return true;
}

void CKorvDoc::AddView(IDocumentView& view) {
    if (std::find(m_views.begin(), m_views.end(), &view) == m_views.end()) m_views.push_back(&view);
}

void CKorvDoc::RemoveView(IDocumentView& view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
}

void CKorvDoc::EvaluateCommand(std::string command) {
    CWarningScope scope(m_reporter);
    m_bSaveAndValidate = false;
    m_command = std::move(command);
    UpdateAllViewsData();
}
