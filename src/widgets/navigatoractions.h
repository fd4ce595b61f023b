#pragma once

#include <QString>

class EditorGrid;
class Messages;

// Gives a list the usual actions of a data navigator, adding "Düzenle"
// after its buttons: "Yeni" begins a row at the end with the cell of
// focusField open, "Sil" asks "Delete record?" and deletes the current row,
// "Düzenle" opens the current cell, "Kaydet" stores, "İptal" drops the
// changes and "Yenile" stores and reads the list again.
void useNavigatorActions(EditorGrid &list, const QString &focusField, Messages &messages);
