// The account-database link's catalogue.
#include "VLMCommon_Msg_ACCDB_GS.h"

#include "VLMCommon_Msg_Local.h"

// Builds the table of the 38 message types on this link, each with its smallest and largest length
// in bytes, header included. A single row serves both directions, so Init needs no role check.
CRXNetwork_Parser_Signer CVLMCommon_Msg_ACCDB_GS::m_Singer;

namespace {

using vlm_msg::MsgBounds;

// Types 1-38 of the link between a game server and the account-database server.
const MsgBounds kAccountDB[] = {
    {1, 4, 4},
    {2, 8, 8},
    {3, 8, 8},
    {4, 8, 8},
    {5, 9, 89},
    {6, 4, 29},
    {7, 8, 8},
    {8, 5, 5},
    {9, 4, 4},
    {10, 4, 4},
    {11, 16, 16},
    {12, 4, 253},
    {13, 4, 13},
    {14, 16, 16},
    {15, 16, 83},
    {16, 4, 38},
    {17, 12, 12},
    {18, 16, 118},
    {19, 4, 8},
    {20, 8, 8},
    {21, 10, 65526},
    {22, 41, 41},
    {23, 8, 8},
    {24, 4, 4},
    {25, 4, 2087},
    {26, 16, 16},
    {27, 8, 8},
    {28, 9, 9},
    {29, 4, 12},
    {30, 4, 61},
    {31, 4, 74},
    {32, 4, 4},
    {33, 4, 4},
    {34, 4, 8},
    {35, 4, 2087},
    {36, 12, 12},
    {37, 20, 20},
    {38, 16, 16},
};

}  // namespace

void CVLMCommon_Msg_ACCDB_GS::Init() {
  // Sizing comes before signing. Types run to 38 and the capacity is 39, one above the highest
  // number, so a new type 39 would need a larger capacity as well as a row.
  m_Singer.Init(msc_dwCapacity);
  vlm_msg::SignAll(m_Singer, kAccountDB);
}
