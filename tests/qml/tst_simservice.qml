import QtQuick 2.15
import QtTest 1.2
import Quorvane.Testing 1.0

// The harness itself: the control object is reachable from QML, its operations run by name
// and what they set in motion shows in the request log.
TestCase {
    name: "SimService"

    SignalSpy {
        id: requestSpy
        target: SimService
        signalName: "requestSeen"
    }

    // Back to a signed-in session for the next test.
    function cleanup() {
        SimService.part("session").closeSession()
        SimService.openTestSession()
    }

    function test_operationByNameReachesTheRequestLog() {
        var link = "https://meet.kestrov.invalid/j/4711"
        SimService.clearRequests()
        compare(SimService.requests().length, 0)
        requestSpy.clear()

        // A meeting link signs in anew, so the harness's session goes first.
        SimService.part("session")["closeSession"]()
        SimService["meetingJoin"](link, {"communication": false})

        var seen = SimService.requests()
        compare(seen.length, 1)
        compare(seen[0].what, "client.meetingSignin")
        // A meeting link may carry credentials: it stays out of the log.
        compare(seen[0].args.url, undefined)
        compare(requestSpy.count, 1)
        compare(requestSpy.signalArguments[0][0], "client.meetingSignin")
    }

    // An operation declared on a part only is reached as part.op, and the part's state shows
    // in the snapshot.
    function test_partOperationByName() {
        compare(SimService.part("nowhere"), null)
        var conversations = SimService.part("conversations")
        verify(conversations !== null)
        conversations.failAddingContacts(["Dora Quill"])
        compare(SimService.snapshot().parts.conversations.contactsNotAdded, ["Dora Quill"])
        var events = SimService.snapshot().parts.calls.events
        var before = events.failVideoStart === undefined ? 0 : events.failVideoStart.count
        SimService.part("calls")["failVideoStart"]()
        compare(SimService.snapshot().parts.calls.events.failVideoStart.count, before + 1)
    }
}
