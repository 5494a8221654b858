#!/usr/bin/env python3
"""Writes a large account seed for load benchmarks.

At factor 1: 10,000 contacts, 10,000 history entries and 100,000 chat messages over 300 chats;
every count grows with the factor. Deterministic (fixed random seed).

Usage: make_scale_seed.py OUTPUT [--factor N]
"""
import argparse
import json
import random

DOMAIN = "kestrov.invalid"
OWN = "alice@" + DOMAIN
DAY = 24 * 3600
WORDS = ("status update review draft call meeting budget release ticket customer order plan "
         "schedule report figures notes agenda follow-up deadline invoice design test build").split()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--factor", type=int, default=1)
    args = parser.parse_args()
    if args.factor < 1:
        parser.error("the factor must be 1 or more")
    rng = random.Random(4242)

    n_contacts = 10000 * args.factor
    n_history = 10000 * args.factor
    n_chats = 300 * args.factor
    n_messages = 100000 * args.factor

    groups = [{"id": g, "name": "Group %d" % g} for g in range(1, 21)]
    contacts = []
    for i in range(1, n_contacts + 1):
        jid = "user%d@%s" % (i, DOMAIN)
        contacts.append({
            "id": "c%d" % i, "jid": jid, "displayName": "User %d" % i, "firstName": "User",
            "lastName": str(i), "groups": [1 + i % len(groups)], "favorite": i % 97 == 0,
            "presence": rng.choice([2, 7, 12, 19, 21]), "properties": {"20": "+1 555 %07d" % i},
        })
    history = []
    for i in range(1, n_history + 1):
        history.append({"id": "h%d" % i, "type": rng.choice([0, 0, 0, 1, 2]),
                        "party": "c%d" % rng.randrange(1, n_contacts + 1), "direction": rng.choice([0, 1]),
                        "missed": rng.random() < 0.1, "ago": rng.randrange(60, 90 * DAY),
                        "durationSeconds": rng.randrange(0, 3600)})
    chats = []
    per_chat = n_messages // n_chats
    message = 0
    for c in range(n_chats):
        peer = contacts[(c * 31) % n_contacts]["jid"]
        messages = []
        ago = 60 * DAY
        count = per_chat if c < n_chats - 1 else n_messages - message
        for _ in range(count):
            message += 1
            ago = max(1, ago - rng.randrange(1, 600))
            messages.append({"id": "m%d" % message, "from": rng.choice([OWN, peer]),
                             "text": " ".join(rng.choice(WORDS) for _ in range(rng.randrange(3, 12))),
                             "ago": ago})
        chats.append({"id": peer, "type": 0, "participants": [OWN, peer], "messages": messages})

    seed = {
        "account": {"user": OWN, "displayName": "Alice Example"},
        "password": "secret",
        "variant": "desktop",
        "groups": groups,
        "contacts": contacts,
        "history": history,
        "chats": chats,
    }
    with open(args.output, "w") as out:
        json.dump(seed, out, separators=(",", ":"))


if __name__ == "__main__":
    main()
