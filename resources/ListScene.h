#pragma once

#include <memory>

class EntryTableViewCell;

// The list scene's prototype row, as its table makes it for reuse identifier
// "EntryTableViewCell": the date over the time, the image mark at the trailing edge, the
// favourite star as the cell's accessory; outlets connected and awake.
std::shared_ptr<EntryTableViewCell> makeEntryTableViewCell();
