#include "document/CommandTransaction.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "language/CommandCheck.h"
#include "language/ExprEvaluator.h"
#include "platform/CommandAbandoned.h"
#include "platform/MemoryBudget.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

CMatrix ExactCopy(const CMatrix& source) {
    CMatrix copy(source);
    copy.RestoreCachedResults(source.CachedResults());
    copy.SetInitTexts(source.InitFormula(), source.InitLower(), source.InitUpper());
    return copy;
}

namespace {

// Sets a flag for its lifetime.
class CRunningFlag {
public:
    explicit CRunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CRunningFlag() { m_flag = false; }
    CRunningFlag(const CRunningFlag&) = delete;
    CRunningFlag& operator=(const CRunningFlag&) = delete;

private:
    bool& m_flag;
};

// The register a store statement (">>L" or ">L") writes, or '\0'.
char StoreTarget(const std::string& command) {
    const std::size_t start = command.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || command[start] != '>') return '\0';
    std::size_t at = start + 1;
    if (at < command.size() && command[at] == '>') ++at;
    return at < command.size() ? command[at] : '\0';
}

std::vector<std::pair<std::size_t, CMatrix>> CopyRegisters(const CKorvDoc& doc,
                                                           const std::string& command) {
    const char target = StoreTarget(command);
    std::vector<std::pair<std::size_t, CMatrix>> copies;
    for (std::size_t i = 0; i < CKorvDoc::kRegisters; ++i) {
        const char letter = registers::Letter(static_cast<int>(i));
        if (letter == target || CommandMayChange(letter, doc.RegisterAt(i)))
            copies.emplace_back(i, ExactCopy(doc.RegisterAt(i)));
    }
    return copies;
}

} // namespace

CDocumentSnapshot::CDocumentSnapshot(const CKorvDoc& doc, const std::string& command)
    : m_registers(CopyRegisters(doc, command)), m_nSetRow(doc.SetStatementRow()),
      m_nSetCol(doc.SetStatementCol()), m_bRealDisplay(doc.RealDisplay()),
      m_result(doc.ScalarResult()), m_setFormula(doc.SetStatementFormula()),
      m_displayCaption(doc.DisplayCaption()), m_scalar(doc.Scalar()) {}

void CDocumentSnapshot::Restore(CKorvDoc& doc) noexcept {
    for (auto& [index, copy] : m_registers)
        doc.RegisterAt(index) = std::move(copy);
    doc.RestoreSetStatement(std::move(m_setFormula), m_nSetRow, m_nSetCol);
    doc.SetRealDisplay(m_bRealDisplay);
    doc.ShowScalarResult(m_result);
    doc.SetDisplayCaption(std::move(m_displayCaption));
    doc.SetScalar(m_scalar);
}

// The one entry of every command: the command runs against the document; when it
// is abandoned part-way, or memory runs out, the document is put back as it was,
// the views show it again and the reason is shown. The program goes on.
void CKorvDoc::EvaluateCommand(std::string command) {
    // A progress dialog lets events through while a command runs; none of them
    // may start a second command meanwhile.
    static bool s_bRunning = false;
    if (s_bRunning) {
        m_messages.Sink().Show(kStillRunningMessage, EButtons::OK);
        m_outcome = {ECommandStatus::Failed, 0, 0, kStillRunningMessage};
        return;
    }
    const CRunningFlag running(s_bRunning);
    m_outcome = SCommandOutcome{};
    m_accuracy.reset();
    m_messages.Forget();
    if (RefuseNotUnderstood(command)) return;
    RunGuarded(std::move(command));
    if (m_messages.Failed()) {
        m_outcome.m_status = ECommandStatus::Failed;
        m_outcome.m_message = m_messages.FirstFailure();
        m_accuracy.reset(); // figures of a part of a command that failed
    }
}

// A command not understood whole runs not at all: no register, cache, caption,
// scalar, undo step or view changes; the message names the place.
bool CKorvDoc::RefuseNotUnderstood(const std::string& command) {
    const CMatrix& u = U();
    const SCheckContext context{u.RowsAsRead(), u.ColsAsRead()};
    const std::optional<SCommandFault> fault = CheckCommand(command, context);
    if (!fault) return false;
    m_outcome = {ECommandStatus::Refused, fault->m_nColumn, fault->m_nLength, fault->m_message};
    m_messages.Sink().Show(FaultText(*fault), EButtons::OK);
    return true;
}

void CKorvDoc::RunGuarded(std::string command) {
    std::string reason = kTooLargeMessage;
    try {
        CDocumentSnapshot before(*this, command);
        try {
            std::optional<CProgressScope> listening;
            if (m_pProgress != nullptr) listening.emplace(*m_pProgress);
            RunCommand(std::move(command));
            return;
        } catch (const CCommandAbandoned& abandoned) {
            reason = abandoned.what();
        } catch (const std::bad_alloc&) {
            MemoryBudget::Refresh(); // a limit may have been lowered meanwhile
        } catch (const std::length_error&) {
        }
        before.Restore(*this);
    } catch (const std::bad_alloc&) {
        // Not even the copy of the registers fits: the command did not run.
    }
    // The reason first, so a console record of this command carries it.
    m_messages.Show(reason, EButtons::OK);
    m_bSaveAndValidate = false;
    try {
        UpdateAllViewsData();
    } catch (const std::bad_alloc&) {
        m_messages.Show(kTooLargeMessage, EButtons::OK);
    }
}
