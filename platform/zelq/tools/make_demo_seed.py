#!/usr/bin/env python3
"""Writes the demo account seed (resources/simulation/seed.json).

Deterministic: a fixed random seed, and times given as seconds before sign-in ("ago"), so the
history always covers the last six weeks. Usage: make_demo_seed.py [output file]
"""
import json
import os
import random
import sys

DOMAIN = "kestrov.invalid"
OWN = "alice@" + DOMAIN
MEDIA = ":/zelq/simulation/media/"
DAY = 24 * 3600

FIRST = ["Aria", "Bram", "Celia", "Dorian", "Elsa", "Falk", "Greta", "Hugo", "Ines", "Jonas",
         "Kira", "Lior", "Mara", "Nils", "Olga", "Pavel", "Quinn", "Rosa", "Sven", "Tilda",
         "Ugo", "Vera", "Wim", "Xenia", "Yara"]
LAST = ["Ambervale", "Brackwood", "Corriden", "Dunmere", "Elstow", "Fenwright", "Gallowmere",
        "Harrowby", "Islemont", "Jorvane", "Kestridge", "Lindqvale", "Morrowfield", "Nettlecombe",
        "Orlwyn", "Pellridge", "Quillon", "Rosmarch", "Stellway", "Thornquist"]
GROUPS = [(1, "Product Team"), (2, "Customer Care"), (3, "Engineering"), (4, "Field Sales"),
          (5, "Suppliers"), (6, "Book Club")]
PRESENCE = [12, 12, 12, 7, 19, 21, 2, 2, 14, 6, 27, 29, 32, 33, 5, 26]
STATUS = {7: "Back in ten minutes", 14: "In a planning meeting", 27: "Lunch", 29: "Out until Monday",
          32: "On holiday", 19: "Heads down on a deadline", 26: "Gone for the day"}
LINES = ["Do you have a minute?", "The draft is in the shared folder.", "Thanks, that works for me.",
         "Can we move the call to three?", "I'll check and get back to you.", "Sounds good!",
         "Here are the figures from last week.", "Running five minutes late.", "Done, please review.",
         "Let's go with the second option.", "Who is taking notes today?", "See you at the stand-up.",
         "The customer confirmed the order.", "Could you forward me the invitation?",
         "Great work on the release.", "I'm out tomorrow afternoon.", "Noted, thank you."]


def person(rng, first, last, index):
    return {
        "first": first, "last": last,
        "jid": "%s.%s@%s" % (first.lower(), last.lower(), DOMAIN),
        "work": "+1 555 01%02d" % index,
        "mobile": "+1 555 02%02d" % index,
    }


# What a full-client account of the service is given: calls and their controls, chat, presence,
# rooms, sharing, directory, history, voicemail, call services and the busy-lamp field. Left
# out: what belongs to another edition or to meetings only (cloud presence and chat, the room
# bridge, cross-launch rooms), what needs a value a seed cannot hold (the test call's numbers),
# integrations that are inert here (calendar, analytics), what needs a service the account
# lacks (call-center queues, personal assistant), and what hides a feature or changes how the
# program behaves (the emergency-address check at sign-in, other-device calls, location question
# at sign-in, banners, audio calls in their own window, start minimised). The emergency address
# itself is set and valid, so its section and dialog open without a reminder.
def configuration():
    on = [
        12, 13, 16, 18, 21,                          # presence, set automatically, rules, silent alert, offline
        97, 98, 99, 101, 102, 103, 108, 485,         # personal and project rooms, invitations, moderation
        113, 116, 118, 119, 125, 126, 132,           # transfer menu, recording, pull and park, audio calls
        154, 158, 161, 173, 206, 227, 499,           # voicemail, chat, files, message search, new chats
        188, 190, 191, 192, 193, 196, 197, 198,      # directory, busy-lamp field, call-control buttons
        213, 216,                                    # software updates
        240, 241, 401, 251, 257, 260,                # call settings, voicemail settings, history menu
        363, 368, 390, 420, 489, 494, 500, 502,      # sharing, XMPP, executives, group calls, spelling
        432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 442, 443,  # call-settings menu entries
        465, 496, 497,                               # web portal, web pop address
        513,                                         # emergency-address service
    ]
    on += list(range(242, 251))                      # each call service
    # Contact-card fields shown and editable (furigana, Yahoo, platform id and group left out).
    fields = [(36, 65), (37, 66), (38, 67), (39, 68), (40, 69), (41, 70), (42, 71), (43, 72), (44, 73),
              (45, 74), (46, 75), (47, 76), (48, 77), (49, 78), (50, 79), (51, 80), (52, 81), (53, 83),
              (54, 84), (57, 87), (58, 88), (60, 90)]
    for shown, editable in fields:
        on += [shown, editable]
    values = {key: True for key in on}
    values.update({114: "full", 160: "xmpp", 258: 10, 259: 2, 364: "mss", 370: False, 519: 3})
    return {str(key): values[key] for key in sorted(values)}


def main():
    rng = random.Random(20221)
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "simulation", "seed.json")

    names = [(f, l) for l in LAST for f in FIRST]
    rng.shuffle(names)
    people = [person(rng, f, l, i) for i, (f, l) in enumerate(names[:80], start=1)]
    contact_people, directory_people = people[:50], people[50:80]

    contacts = []
    for i, p in enumerate(contact_people, start=1):
        presence = PRESENCE[i % len(PRESENCE)]
        contact = {
            "id": "c%d" % i, "jid": p["jid"], "displayName": "%s %s" % (p["first"], p["last"]),
            "firstName": p["first"], "lastName": p["last"], "sipUri": "sip:" + p["jid"],
            "groups": [GROUPS[(i - 1) % len(GROUPS)][0]] + ([GROUPS[(i + 2) % len(GROUPS)][0]] if i % 7 == 0 else []),
            "favorite": i % 9 == 1, "presence": presence,
            "properties": {"20": p["work"]},
        }
        if presence in STATUS:
            contact["statusText"] = STATUS[presence]
        if i % 3 == 0:
            contact["properties"]["21"] = p["mobile"]
        if i % 6 == 2 and i // 6 < 8:
            contact["avatar"] = MEDIA + "avatar-%d.png" % (i // 6 + 1)
        contacts.append(contact)

    directory = []
    departments = ["Finance", "Facilities", "Legal", "Marketing", "Research", "Training"]
    titles = ["Analyst", "Coordinator", "Manager", "Specialist", "Consultant"]
    for i, p in enumerate(directory_people):
        directory.append({
            "jid": p["jid"], "displayName": "%s %s" % (p["first"], p["last"]),
            "firstName": p["first"], "lastName": p["last"], "title": titles[i % len(titles)],
            "department": departments[i % len(departments)], "source": ["server", "ldap", "cloud"][i % 3],
            "properties": {"20": p["work"]},
        })

    history = []
    for n in range(1, 301):
        party = rng.choice(contacts)
        kind = rng.choices([0, 1, 2, 9], weights=[60, 30, 6, 4])[0]
        entry = {"id": "h%d" % n, "type": kind, "party": party["id"],
                 "direction": rng.choice([0, 1]), "missed": False,
                 "ago": rng.randrange(600, 42 * DAY)}
        if kind == 0:
            entry["missed"] = entry["direction"] == 1 and rng.random() < 0.25
            entry["durationSeconds"] = 0 if entry["missed"] else rng.randrange(20, 1800)
            entry["mediaKind"] = 1 if rng.random() < 0.2 else 0
        if kind == 2:
            entry["direction"] = 1
        history.append(entry)
    history.sort(key=lambda e: e["ago"])

    voicemail = []
    for n in range(1, 7):
        caller = contacts[(n * 7) % len(contacts)]
        voicemail.append({"id": "v%d" % n, "from": caller["jid"], "ago": n * n * 5400 + 1200,
                          "seconds": 1, "read": n > 3,
                          "media": MEDIA + "voicemail-%d.wav" % n})

    rooms = []
    room_defs = [("product-planning", "Product planning", "Roadmap for the next quarter"),
                 ("support-desk", "Support desk", "Open tickets and hand-overs"),
                 ("book-club", "Book club", "This month: a novel about lighthouses")]
    for r, (slug, name, subject) in enumerate(room_defs):
        members = [OWN] + [c["jid"] for c in contacts[r * 5:r * 5 + 5]]
        rooms.append({"jid": "%s@conference.%s" % (slug, DOMAIN), "name": name, "subject": subject,
                      "owner": OWN if r != 1 else members[1], "members": members})

    chats = []
    message_id = 0
    def messages(participants, count):
        nonlocal message_id
        out = []
        ago = rng.randrange(2, 20) * DAY
        for _ in range(count):
            message_id += 1
            ago = max(60, ago - rng.randrange(60, 6 * 3600))
            out.append({"id": "m%d" % message_id, "from": rng.choice(participants),
                        "text": rng.choice(LINES), "ago": ago})
        if len(out) > 3:
            out[-1]["parentId"] = out[-3]["id"]
        return out
    for c in contacts[:9]:
        chats.append({"id": c["jid"], "type": 0, "participants": [OWN, c["jid"]],
                      "messages": messages([OWN, c["jid"]], rng.randrange(4, 30))})
    for room in rooms:
        chats.append({"id": room["jid"], "type": 1, "participants": room["members"],
                      "messages": messages(room["members"], rng.randrange(8, 36))})
    # The rooms' conversations are in the history too, at their last message.
    room_chats = {chat["id"]: chat for chat in chats}
    for room in rooms:
        history.append({"id": "h%d" % (len(history) + 1), "type": 9, "party": room["jid"], "direction": 1,
                        "missed": False, "ago": room_chats[room["jid"]]["messages"][-1]["ago"]})
    history.sort(key=lambda e: e["ago"])
    # A chat with no stored conversation still has the last message the server keeps for it.
    # Taken from the entry's number, not the generator, so the rest of the account stays as it is.
    stored = {chat["id"] for chat in chats}
    jids = {c["id"]: c["jid"] for c in contacts}
    for entry in history:
        if entry["type"] in (1, 9) and jids.get(entry["party"], entry["party"]) not in stored:
            entry["text"] = LINES[int(entry["id"][1:]) % len(LINES)]

    blf = {"pickupCode": "*98", "lines": [
        {"contact": c["id"], "state": s} for c, s in zip(contacts[:6], [2, 5, 1, 2, 3, 2])]}
    # The ringing line names its extension and caller, so that Answer picks its call up.
    blf["lines"][4].update({"number": "2005", "remoteCaller": "Dorian Rosmarch"})

    seed = {
        "account": {"user": OWN, "displayName": "Alice Example", "jid": OWN, "sipUri": "sip:" + OWN,
                    "numbers": ["+1 555 0100"], "presence": 12, "location": "Head office, floor 3"},
        "password": "secret",
        "variant": "desktop",
        "runModeDefault": 0,
        # The program may register itself for call links (Outgoing Calls, Register Now).
        "features": ["presence", "media", "callProtocol"],
        "configuration": configuration(),
        "timing": {},
        "regions": {"showHost": False, "entries": []},
        "smartCard": {"certificates": [
            {"subject": "Alice Example", "IntendedPurpose": "Client Authentication",
             "UnknownIntendedPurpose": "", "NotValidAfter": "2031-01-31", "Serial": "4A01",
             "CertID": "cert-alice-auth"},
            {"subject": "Alice Example (signing)", "IntendedPurpose": "Digital Signature",
             "UnknownIntendedPurpose": "", "NotValidAfter": "2030-06-30", "Serial": "4A02",
             "CertID": "cert-alice-sign"}]},
        "groups": [{"id": g, "name": n} for g, n in GROUPS],
        "contacts": contacts,
        "directory": directory,
        "history": history,
        "voicemail": voicemail,
        "rooms": rooms,
        "chats": chats,
        "callServices": {
            "1": {"assigned": True, "active": False},
            "2": {"assigned": True, "active": False, "values": {"number": "+1 555 0199"}},
            "3": {"assigned": True, "active": False, "values": {"number": "+1 555 0199"}},
            "4": {"assigned": True, "active": False, "values": {"number": "+1 555 0199"}},
            "5": {"assigned": True, "active": True, "values": {"number": "+1 555 0199", "rings": 4}},
            "6": {"assigned": True, "active": False, "values": {"number": "+1 555 0160"}},
            "7": {"assigned": True, "active": True},
            "8": {"assigned": True, "active": False},
            "9": {"assigned": True, "active": False},
            "10": {"assigned": True, "active": True},
            "11": {"assigned": True, "active": False},
            "12": {"assigned": True, "active": False},
        },
        "callRecording": {"mode": 5},
        "redSky": {
            "locationState": 1,
            "current": {"description": "Head office", "address": "100 Harbour Road", "city": "Springfield",
                        "state": "IL", "zip": "62701", "country": "US"},
            "lastKnown": [{"description": "Home", "address": "12 Elm Lane", "city": "Springfield",
                           "state": "IL", "zip": "62704", "country": "US"}],
            "candidates": [{"description": "Head office", "address": "100 Harbour Road",
                            "city": "Springfield", "state": "IL", "zip": "62701", "country": "US"}]},
        "simultaneousRing": {"active": False, "ringSplash": False, "locations": [
            {"number": "+1 555 0150", "answerConfirmation": True}]},
        "anywhere": {"alertAll": False, "locations": [
            {"number": "+1 555 0151", "description": "Mobile", "active": True, "callControl": False}]},
        "voicemailSettings": {"active": True, "sendToEmail": False, "email": "alice@" + DOMAIN,
                              "rings": 4, "usePhoneMessageWaiting": True},
        "presenceRules": [{"state": 12, "action": 0}, {"state": 7, "action": 2},
                          {"state": 19, "action": 1, "param": "+1 555 0199"}, {"state": 2, "action": 3}],
        "callCenter": {"agentState": "available", "queues": [
            {"id": "q1", "name": "Customer hotline", "number": "+1 555 0180", "joined": True},
            {"id": "q2", "name": "Orders", "number": "+1 555 0181", "joined": False}]},
        "blf": blf,
        "executives": [{"id": "e1", "contact": contacts[2]["id"], "role": "executive", "filterActive": False},
                       {"id": "e2", "contact": contacts[4]["id"], "role": "executive", "filterActive": True}],
        "myRoom": {"name": "Alice's room", "url": "https://meet.%s/alice" % DOMAIN,
                   "dialInNumber": "+1 555 0170", "pin1": "4821", "pin2": "", "hostPin": "7310",
                   "chatId": "alice-room@conference." + DOMAIN},
        "updates": {"channel": 2, "channels": [
            {"channel": 2, "version": "22.9.31.249", "url": "https://updates.%s/recommended" % DOMAIN},
            {"channel": 1, "version": "22.10.2.10", "url": "https://updates.%s/beta" % DOMAIN}]},
        "devices": {"audioIn": ["Built-in microphone", "Headset microphone"],
                    "audioOut": ["Built-in speakers", "Headset earphones"],
                    "cameras": ["Integrated camera"]},
        "idps": [{"name": "Kestrov sign-on", "url": "https://sso.%s/start" % DOMAIN}],
    }
    with open(out, "w") as f:
        json.dump(seed, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
