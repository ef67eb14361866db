#pragma once
// The common body of the client tables that keep their rows by id: a map from the id to
// a row owned through the engine allocator. The manager on top adds Init and Query.
#include <map>

#include "VLMClient_Table_Reader.h"

template <class Row, class Key = int, class Container = std::map<Key, Row*>>
class CVLMClient_Table_RowMap {
public:
  typedef Container ROWS;

  CVLMClient_Table_RowMap() {}
  virtual ~CVLMClient_Table_RowMap() { VLMClient_Table::FreeRows(m_mapRows); }
  CVLMClient_Table_RowMap(const CVLMClient_Table_RowMap&) = delete;
  CVLMClient_Table_RowMap& operator=(const CVLMClient_Table_RowMap&) = delete;

  // Frees every row; the table can be loaded again.
  void Quit() { VLMClient_Table::FreeRows(m_mapRows); }
  // Every row by id (ascending for the ordered tables).
  const ROWS& Rows() const { return m_mapRows; }
  size_t Size() const { return m_mapRows.size(); }

protected:
  ROWS m_mapRows;
};
