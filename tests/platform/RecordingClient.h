#pragma once

#include <functional>
#include <vector>

#include "platform/PeerView.h"
#include "platform/PeerViewClient.h"

// A peer view client that records what it is told.
struct RecordingClient : platform::PeerViewClient {
    int attached = 0;
    int detaching = 0;
    int draws = 0;
    int reshapes = 0;
    std::vector<platform::PeerEvent> events;
    // Each visibility report, in order.
    std::vector<bool> visibility;
    // What peerEvent answers.
    bool handles = true;
    // What peerWantsKeyboardFocus answers, and how often it was asked.
    bool wantsFocus = true;
    int focusQuestions = 0;
    // Runs inside peerEvent after recording, and inside peerDetaching.
    std::function<void()> onEvent;
    std::function<void()> onDetaching;

    void peerAttached() override { ++attached; }
    void peerDetaching() override
    {
        ++detaching;
        if (onDetaching) {
            onDetaching();
        }
    }
    void peerDraw() override { ++draws; }
    void peerReshape() override { ++reshapes; }
    void peerVisibilityChanged(bool viewable) override { visibility.push_back(viewable); }
    bool peerEvent(const platform::PeerEvent& event) override
    {
        events.push_back(event);
        const bool answer = handles;
        if (onEvent) {
            onEvent();
        }
        return answer;
    }
    bool peerWantsKeyboardFocus() override
    {
        ++focusQuestions;
        return wantsFocus;
    }
};
