#pragma once
// Lists whose long rows wrap at the list's width instead of being cut at its edge.
class QTreeView;

// The rows of `list` (one column) wrap their text at the column's width, each row as high as its
// lines; when the list gets narrower or wider, the rows wrap anew. The rows keep their items, keys and
// activation: only their height changes.
void wrap_long_rows(QTreeView& list);
