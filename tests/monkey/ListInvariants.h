#pragma once

#include <string>

class UIApplication;
class WidgetNames;

// What is wrong with the open windows' lists, or nothing. Every open window's list must show
// exactly the store's entries in the store's order (its data source's snapshot, its table's
// rows and every row it has a cell for), its selection must be one of those rows, and its
// editor's entry must be one the store has or had (a removal leaves the editor as it was).
std::string listInvariantFailure(const UIApplication& application, WidgetNames& names);
