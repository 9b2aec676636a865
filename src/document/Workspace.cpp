/*
 * Packs a document's registers, scalar register and command history into one zip archive and reads
 * such an archive back. Each register travels as an npy member holding its elements, while a JSON
 * member carries what that format leaves out: captions, realness flags, cached results, the scalar
 * and the history. Reading goes through a staging area: every member is first turned into matrices
 * and JSON, then the JSON records are laid onto the staged matrices, and only then are the
 * registers moved into the document. A false return therefore comes before the document, the
 * history or the note has been touched.
 */
#include "document/Workspace.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

#include "document/KorvDoc.h"
#include "exchange/ExchangeFormats.h"
#include "exchange/NumberText.h"
#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"
#include "exchange/ZipArchive.h"
#include "platform/WholeFile.h"
#include "words/RegisterLetters.h"

using nlohmann::json;

namespace {

// ApplyText accepts exactly this number, so raising it makes files written with the former one
// unreadable unless ApplyText is changed as well.
constexpr int kWorkspaceVersion = 1;

// Numbers are texts that read back to the same double, infinities and NaN included.
json NumberJson(double value) {
    // JSON has no number for infinity or NaN, which a determinant or condition number may well be,
    // hence a text.
    return FormatReal(value, kShortestDigits);
}

bool NumberOf(const json& item, double& value) {
    // The type test must come first, since get throws on any other type. A bare JSON number such
    // as 1.5 is thus refused, not converted.
    return item.is_string() && ParseReal(item.get<std::string>(), value);
}

// [value, valid] of one cached result.
json ResultJson(double value, bool bValid) {
    return json::array({NumberJson(value), bValid});
}

json RegisterJson(const CMatrix& m) {
    return {{"caption", m.Caption()},
            {"real", m.IsReal()},
            {"realKnown", m.IsRealKnown()},
            {"determinant", json::array({NumberJson(m.Determinant().m_re),
                                         NumberJson(m.Determinant().m_im), m.HasDeterminant()})},
            {"condition", ResultJson(m.Condition(), m.HasCondition())},
            {"norm1", ResultJson(m.Norm1(), m.HasNorm1())},
            {"norm2", ResultJson(m.Norm2(), m.HasNorm2())},
            {"normMax", ResultJson(m.NormMax(), m.HasNormMax())}};
}

std::string WorkspaceText(const CKorvDoc& doc, const std::vector<std::string>& history) {
    json registers = json::object();
    // The view is built from a bare pointer, so the letter table has to end in a null character.
    for (const char letter : std::string_view(registers::kAllLetters.data()))
        registers[std::string(1, letter)] = RegisterJson(*doc.GetRegister(letter));
    const json text = {{"version", kWorkspaceVersion},
                       {"scalar", {NumberJson(doc.Scalar().m_re), NumberJson(doc.Scalar().m_im)}},
                       {"history", history},
                       {"registers", registers}};
    // A caption that is no UTF-8 cannot be JSON: its stray bytes are replaced.
    return text.dump(1, ' ', false, json::error_handler_t::replace);
}

// What an archive gives: the registers it names, and the text member.
struct SStaged {
    // The slot of a letter is registers::Index of it, and an empty slot means that the archive had
    // no array for that register, which then stays as it is in the document.
    std::array<std::optional<CMatrix>, registers::kCount> registers;
    // Empty when the archive has no text member, as with one written by another program; the
    // arrays alone are then enough.
    std::optional<json> text;
    std::string skipped; // members that are neither
};

// One cached result: its value and whether it holds.
struct SResult {
    double value = 0.0;
    bool bValid = false;
};

bool ReadResult(const json& item, SResult& result) {
    // Type and size are checked before indexing, because reading past the end of a const JSON
    // array is undefined. On false the result may already hold the value, so callers must drop it.
    if (!item.is_array() || item.size() != 2 || !NumberOf(item[0], result.value) ||
        !item[1].is_boolean())
        return false;
    result.bValid = item[1].get<bool>();
    return true;
}

// The realness as recorded: a scan known to hold is made again (it is a
// cache of the elements, which are the same), one that is not is kept as
// the unverified flag it was.
void ApplyRealness(const json& record, CMatrix& m) {
    const json& real = record.value("real", json());
    const json& known = record.value("realKnown", json());
    // Missing or mistyped flags are no error here, unlike the fields checked in ApplyRegisterJson:
    // the matrix keeps the realness it was read with.
    if (!real.is_boolean() || !known.is_boolean()) return;
    if (known.get<bool>())
        m.ScanReal();
    else
        m.KeepUnverifiedRealness(real.get<bool>());
}

// Applies one register's record; false when it is malformed. Every result
// that holds comes back with its value; of those that do not, the
// determinant, condition number and 1-norm keep their values (as a Korv
// document keeps them), the other two norms the placeholders of a new matrix.
bool ApplyRegisterJson(const json& record, CMatrix& m) {
    // value() throws on anything but an object, so this test guards all the lookups below.
    if (!record.is_object()) return false;
    SResult re, im, cond, norm1, norm2, normMax;
    const json& det = record.value("determinant", json());
    // An absent key yields null, which fails its type test, so a missing field counts as
    // malformed. Nothing is written to the matrix until all fields have passed.
    const bool bWellFormed = record.value("caption", json()).is_string() && det.is_array() &&
                             det.size() == 3 && NumberOf(det[0], re.value) &&
                             NumberOf(det[1], im.value) && det[2].is_boolean() &&
                             ReadResult(record.value("condition", json()), cond) &&
                             ReadResult(record.value("norm1", json()), norm1) &&
                             ReadResult(record.value("norm2", json()), norm2) &&
                             ReadResult(record.value("normMax", json()), normMax);
    if (!bWellFormed) return false;
    m.SetCaption(record["caption"].get<std::string>());
    ApplyRealness(record, m);
    const CComplex determinant(re.value, im.value);
    // Has to precede the setters below, as it leaves the computed flags clear. A determinant
    // stored as ["2", "0", false] stays 2 but unverified; with true in third place, SetDeterminant
    // then marks it as holding.
    m.KeepUnverifiedResults(determinant, cond.value, norm1.value);
    if (det[2].get<bool>()) m.SetDeterminant(determinant);
    if (cond.bValid) m.SetCondition(cond.value);
    if (norm1.bValid) m.SetNorm1(norm1.value);
    if (norm2.bValid) m.SetNorm2(norm2.value);
    if (normMax.bValid) m.SetNormMax(normMax.value);
    return true;
}

bool StageMember(CZipReader& archive, std::size_t index, SStaged& staged, std::string& error) {
    const std::string& name = archive.Names()[index];
    const bool bRegister = name.size() == 1 + kNpyExtension.size() &&
                           name.substr(1) == kNpyExtension && registers::IsRegisterLetter(name[0]);
    std::string data;
    if (!bRegister && name != kWorkspaceMember) {
        // Other members are only named, never unpacked; two of them give a text like "a.txt,
        // b.bin" for the note.
        staged.skipped += (staged.skipped.empty() ? "" : ", ") + name;
        return true;
    }
    if (!archive.Read(index, kMaxNpyBytes, data, error)) return false;
    if (!bRegister) {
        // With exceptions switched off, malformed text comes back as a discarded value, which the
        // next line tests.
        json text = json::parse(data, nullptr, false);
        if (text.is_discarded() || !text.is_object()) {
            error = std::string(kWorkspaceMember) + " is not a workspace record";
            return false;
        }
        staged.text = std::move(text);
        return true;
    }
    CMatrixReadResult read = ReadNpy(data);
    if (!read.m_bOk) {
        error = name + ": " + read.m_error;
        return false;
    }
    staged.registers[static_cast<std::size_t>(registers::Index(name[0]))] =
        std::move(read.m_matrix);
    return true;
}

// The text member's scalar, history and register records onto what was staged.
bool ApplyText(const json& text, SStaged& staged, CComplex& scalar,
               std::vector<std::string>& history, std::string& error) {
    const json& version = text.value("version", json());
    if (!version.is_number_integer() || version.get<int>() != kWorkspaceVersion) {
        error =
            std::string(kWorkspaceMember) + " is of a workspace version this program does not know";
        return false;
    }
    // Set ahead as the message for each plain return false below, and cleared once everything has
    // passed.
    error = std::string(kWorkspaceMember) + " is not a workspace record";
    const json& pair = text.value("scalar", json());
    if (!pair.is_array() || pair.size() != 2 || !NumberOf(pair[0], scalar.m_re) ||
        !NumberOf(pair[1], scalar.m_im))
        return false;
    for (const json& entry : text.value("history", json::array())) {
        if (!entry.is_string()) return false;
        history.push_back(entry.get<std::string>());
    }
    const json& records = text.value("registers", json::object());
    if (!records.is_object()) return false;
    for (const auto& [letter, record] : records.items()) {
        if (letter.size() != 1 || !registers::IsRegisterLetter(letter[0])) return false;
        std::optional<CMatrix>& m =
            staged.registers[static_cast<std::size_t>(registers::Index(letter[0]))];
        // A record whose register has no staged array is passed over without being checked. An
        // array without a record keeps what ReadNpy gave it.
        if (m && !ApplyRegisterJson(record, *m)) return false;
    }
    error.clear();
    return true;
}

// The part after the last slash: "/data/run.npz" gives "run.npz", and a path without a slash comes
// back whole.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StageArchive(std::string_view bytes, SStaged& staged, std::string& error) {
    CZipReader archive;
    if (!archive.Open(bytes, error)) return false;
    for (std::size_t k = 0; k < archive.Names().size(); ++k)
        if (!StageMember(archive, k, staged, error)) return false;
    // At least one register is required, so an archive holding just the text member is refused.
    for (const std::optional<CMatrix>& m : staged.registers)
        if (m) return true;
    error = "the archive holds no array named by a register letter (A.npy to Z.npy)";
    return false;
}

} // namespace

bool SaveWorkspace(const CKorvDoc& doc, const std::vector<std::string>& history,
                   const std::string& path, std::string& error, bool bReplaceReadOnly) {
    std::vector<SZipMember> members;
    for (const char letter : std::string_view(registers::kAllLetters.data()))
        members.push_back(
            {NpyMemberName(std::string(1, letter)), WriteNpy(*doc.GetRegister(letter))});
    members.push_back({kWorkspaceMember, WorkspaceText(doc, history)});
    std::string bytes;
    if (!WriteZipArchive(std::move(members), bytes, error)) {
        error = "Cannot save \"" + path + "\": " + error + ".";
        return false;
    }
    return WriteFileSafely(path, AsBytes(bytes), error, bReplaceReadOnly);
}

bool OpenWorkspace(CKorvDoc& doc, const std::string& path, std::vector<std::string>& history,
                   std::string& note, std::string& error) {
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(path, FormatRow(EMatrixFormat::Npz).maxFileBytes, data, error)) return false;
    SStaged staged;
    // Starts from the document's own scalar, so that an archive without the text member leaves it
    // unchanged.
    CComplex scalar = doc.Scalar();
    std::vector<std::string> readHistory;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // The text is applied only after all members are staged, because its records need the matrices
    // and the members may come in any order.
    if (!StageArchive(bytes, staged, error) ||
        (staged.text && !ApplyText(*staged.text, staged, scalar, readHistory, error))) {
        error = "Cannot read \"" + path + "\": " + error + ".";
        return false;
    }
    data = {};
    for (std::size_t k = 0; k < staged.registers.size(); ++k) {
        if (!staged.registers[k]) continue;
        CMatrix& target = *doc.GetRegister(registers::kAllLetters[k]);
        // Without the text member there is no stored caption, so the file's name serves as one.
        if (!staged.text) staged.registers[k]->SetCaption(FileName(path));
        target = std::move(*staged.registers[k]);
    }
    doc.SetScalar(scalar);
    // Replaced in any case: an archive without the text member leaves the caller an empty history.
    history = std::move(readHistory);
    note = staged.skipped.empty() ? "" : "Not registers, so not read: " + staged.skipped + ".";
    // Comes last, so that the views load the registers and the scalar together.
    doc.LoadAllViews();
    return true;
}
