// Records handler calls of the routing tests as texts: the handler's name and its arguments as numbers
// (pointers as their addresses).
#pragma once

#include "DG.h"

#include <sstream>
#include <string>
#include <vector>

class HandlerLog {
public:
    std::vector<std::string> calls;

    static long long Ptr(const void* p) { return reinterpret_cast<long long>(p); }

    template <typename... Args>
    void Note(const char* name, Args... args)
    {
        std::ostringstream text;
        text << name;
        ((text << ' ' << static_cast<long long>(args)), ...);
        calls.push_back(text.str());
    }
};

// The handlers that dialogs and palettes have alike, each noting its call and answering with a fixed value.
// Base is a dialog or palette class that also derives from HandlerLog.
template <class Base>
class SharedRoutes : public Base {
public:
    using Base::Base;

    short DoMsgClick(short d, short item, long long data) override { return this->Note("Click", d, item, data), 4; }
    void DoMsgDoubleClick(short d, short item, long long data) override { this->Note("DoubleClick", d, item, data); }
    void DoMsgChange(short d, short item, long long data) override { this->Note("Change", d, item, data); }
    void DoMsgTrack(short d, short item, long long data) override { this->Note("Track", d, item, data); }
    void DoMsgUpdate(short d, short item, long long data) override { this->Note("Update", d, item, data); }
    short DoMsgUser(short message, short d, short item, long long data) override
    {
        return this->Note("User", message, d, item, data), 99;
    }
    void DoMsgResize(short d, DG::ResizeEventArg* e) override { this->Note("Resize", d, HandlerLog::Ptr(e)); }
    void DoMsgGrow(short d, short h, short v) override { this->Note("Grow", d, h, v); }
    short DoMsgDragDrop(short d, short item, DG::DragDropEventArg* e) override
    {
        return this->Note("DragDrop", d, item, HandlerLog::Ptr(e)), 17;
    }
    bool DoMsgListHeaderClick(short d, short item, DG::ListBoxHeaderEventArg* e) override
    {
        return this->Note("HeaderClick", d, item, HandlerLog::Ptr(e)), true;
    }
    void DoMsgSplitterDrag(short d, short item, DG::SplitterDragEventArg* e) override
    {
        this->Note("Splitter", d, item, HandlerLog::Ptr(e));
    }
    short DoMsgBackgroundPaint(short d, short item, DG::PanelBackgroundPaintEventArg* e) override
    {
        return this->Note("Paint", d, item, HandlerLog::Ptr(e)), 22;
    }
    short DoMsgListHeaderResize(short d, short item, DG::ListBoxHeaderEventArg* e) override
    {
        return this->Note("HeaderResize", d, item, HandlerLog::Ptr(e)), 25;
    }
};
