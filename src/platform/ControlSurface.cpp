/*
 * Keeps the state of controls in a map from id to record, standing in for real widgets. Setters
 * index the map and so create a missing record, while getters search it and fall back to an empty
 * value, so that asking about an id never brings it into being. The write count belongs to SetText
 * alone; moves, list edits and selections do not raise it.
 */
#include "platform/ControlSurface.h"

std::string CTableControlSurface::GetText(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? std::string() : found->second.text;
}

void CTableControlSurface::SetText(int id, const std::string& text) {
    SControl& control = m_controls[id];
    control.text = text;
    control.selection = {}; // a new text, as in an edit control, drops the selection
    // Counts the call even if the text is the same as before.
    ++control.writes;
}

SControlRect CTableControlSurface::GetRect(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? SControlRect{} : found->second.rect;
}

void CTableControlSurface::MoveControl(int id, const SControlRect& rect) {
    m_controls[id].rect = rect;
}

int CTableControlSurface::ListCount(int id) const {
    return static_cast<int>(List(id).size());
}

std::string CTableControlSurface::ListItem(int id, int index) const {
    const std::vector<std::string>& list = List(id);
    // Checked while index is still signed, since a negative one would become huge in the cast
    // below.
    if (index < 0 || index >= static_cast<int>(list.size())) return std::string();
    return list[static_cast<std::size_t>(index)];
}

void CTableControlSurface::ListInsert(int id, int index, const std::string& text) {
    std::vector<std::string>& list = m_controls[id].list;
    // An index equal to the size is valid and appends; -1 or anything larger is turned into that
    // same position.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, text);
}

void CTableControlSurface::ListDelete(int id, int index) {
    // Searches instead of indexing, so deleting from an unknown id does not create it.
    auto found = m_controls.find(id);
    if (found == m_controls.end()) return;
    std::vector<std::string>& list = found->second.list;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + index);
}

int CTableControlSurface::Writes(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? 0 : found->second.writes;
}

void CTableControlSurface::ResetWrites() {
    // Clears only the counters, so a test can set up its texts first and then count what follows.
    for (auto& [id, control] : m_controls)
        control.writes = 0;
}

const std::vector<std::string>& CTableControlSurface::List(int id) const {
    // Shared by all unknown ids; being static, it keeps the returned reference valid after the
    // call.
    static const std::vector<std::string> kEmpty;
    auto found = m_controls.find(id);
    return found == m_controls.end() ? kEmpty : found->second.list;
}

// Gives the pair as it was passed to SelectText, not cut to the text's length.
std::pair<std::size_t, std::size_t> CTableControlSurface::Selection(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? std::pair<std::size_t, std::size_t>{}
                                     : found->second.selection;
}
