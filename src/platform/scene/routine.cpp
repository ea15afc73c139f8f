/*
 * Both waits note on the suspended routine the time and frame Routine::due compares against; even
 * zero seconds wait for the next frame.
 */
#include "platform/scene/routine.h"

#include "platform/core/time.h"

namespace lr {

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().resumeAt = Time::time() + seconds;
    h.promise().resumeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().resumeAt = Time::time();
    h.promise().resumeFrame = Time::frameCount() + 1;
}

} // namespace lr
