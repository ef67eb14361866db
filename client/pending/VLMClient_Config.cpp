/*
 * Fills the settings from client_main.xml; a missing file or value ends in a fallback, not an
 * exception, and saving does nothing.
 */
#include "VLMClient_Config.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

void CVLMClient_Config::Load() {
  boost::property_tree::ptree tree;
  try {
    boost::property_tree::read_xml("./client_main.xml", tree);
    SetFlag(6, tree.get<bool>("root.HaveNetWork"));
    x = tree.get<float>("root.x");
    z = tree.get<float>("root.z");
    Client_W = tree.get<int>("root.Client_W");
    Client_H = tree.get<int>("root.Client_H");
    SetFlag(0, tree.get<int>("root.Shadow"));
    SetFlag(1, tree.get<int>("root.Light"));
    SetFlag(3, tree.get<int>("root.FullWin"));
    SetFlag(4, tree.get<int>("root.Music"));
    SetFlag(5, tree.get<int>("root.SoundEffect"));
  } catch (const std::exception&) {
    // The first failed get skips the rest of its block: values already read stay, later ones keep
    // what they had.
    SetFlag(6, 1);
    SetFlag(3, 0);
  }
  // Read apart, so a missing ID leaves the other settings alone.
  try {
    LoginServerID = tree.get<DWORD>("root.LoginServerID");
  } catch (const std::exception&) {
    LoginServerID = 0;
  }
}

void CVLMClient_Config::Save() {}
