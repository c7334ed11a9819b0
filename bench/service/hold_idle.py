#!/usr/bin/env python3
"""Opens COUNT connections to 127.0.0.1:PORT and holds them, silent, until killed; prints
"COUNT held" once they are open."""
import resource
import signal
import socket
import sys

port, count = int(sys.argv[1]), int(sys.argv[2])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
held = [socket.create_connection(("127.0.0.1", port)) for _ in range(count)]
print(f"{len(held)} held", flush=True)
signal.pause()
