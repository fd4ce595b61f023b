#pragma once

class DataTable;
class EditorGrid;
class Messages;

// Steps the editors of the rules and the calendar share. The database
// gives a new row its key, so a list read again may hold the saved row at
// another place; a list that cannot be read is reported.

// Whether the shared day-type list stands on a stored day type, which a new
// rule or break needs; warns when it does not.
bool haveDayType(const DataTable &guntable, Messages &messages);

// Reads the list again from the database.
void reread(DataTable &table, Messages &messages);

// Makes the last row current: after a save, the one just added when "Yeni"
// began it.
void moveToLastRow(EditorGrid &list);

// Shows the list in ascending id order with the row that was current still
// current.
void orderById(EditorGrid &list, Messages &messages);

// Saves the current row in three steps: stores it, makes current the row
// just added when "Yeni" began it or else the saved row, and shows the list
// in ascending id order. False when the row was refused.
bool saveInIdOrder(EditorGrid &list, Messages &messages);
