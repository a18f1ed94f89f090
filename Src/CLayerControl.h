#pragma once

// Makes a layer usable for a host call that changes an element on it: the constructor remembers whether the
// layer was hidden and whether it was locked, shows it if it was hidden and unlocks it if it was locked. Reset
// (or the destructor, when Reset was not called) hides and locks it again as it was.
class CLayerControl {
public:
    explicit CLayerControl(short layer);
    ~CLayerControl() { Reset(); }
    CLayerControl(const CLayerControl&) = delete;
    CLayerControl& operator=(const CLayerControl&) = delete;

    // Puts back what the constructor changed; a second call does nothing.
    void Reset();

private:
    short m_layer;
    bool m_shown = false;
    bool m_unlocked = false;
};
