#pragma once
// What every feature plug shares. A plug takes exactly its own message types (a sorted
// list, msc_wTypes) and answers PROCESS_MSG_NOT_MINE to every other type; it never answers
// anything but PROCESS_MSG_HANDLED and PROCESS_MSG_NOT_MINE. A message of a hero-held
// feature that arrives while there is no hero is taken and dropped: Take runs the handler
// only while the hero exists.
#include <windows.h>

#include <algorithm>
#include <cstddef>

#include "RXNetwork_Parser_Msg.h"
#include "VLMCommon_Plug.h"

namespace vlm_feature_plug {

template <size_t N>
bool Owns(const WORD (&wTypes)[N], WORD wType) {
  return std::binary_search(wTypes, wTypes + N, wType);
}

// Whether the game object holds a hero now.
bool HaveHero();

// A stand-in plug: its own types are taken and dropped (the feature's handlers come with
// the feature), every other type is passed on.
template <size_t N>
CVLMCommon_Plug::PROCESS_MSG_RESULT StandIn(CRXNetwork_Parser_Msg* pMsg, const WORD (&wTypes)[N]) {
  if (pMsg == nullptr || !Owns(wTypes, pMsg->m_wType)) return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE;
  return CVLMCommon_Plug::PROCESS_MSG_HANDLED;
}

// A plug of a hero-held feature: its own types go to the handler while the hero exists
// (and are dropped while it does not); every other type is passed on.
template <size_t N, class Handler>
CVLMCommon_Plug::PROCESS_MSG_RESULT Take(CRXNetwork_Parser_Msg* pMsg, const WORD (&wTypes)[N], Handler&& handler) {
  if (pMsg == nullptr || !Owns(wTypes, pMsg->m_wType)) return CVLMCommon_Plug::PROCESS_MSG_NOT_MINE;
  if (HaveHero()) handler(pMsg);
  return CVLMCommon_Plug::PROCESS_MSG_HANDLED;
}

}  // namespace vlm_feature_plug
