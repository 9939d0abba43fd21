"""The stand-in web service's answers: one handler per answer, all in ROUTES.

A handler takes the received Request and gives a Reply. To add an answer for
another service, write its handler here and add its path to ROUTES (or, for a
web command, its name to COMMANDS). Paths match exactly, query left out.
"""
import re
from dataclasses import dataclass, field


@dataclass
class Request:
    method: str
    path: str          # the whole request target, query included
    headers: list      # (name, value) pairs in arrival order
    body: bytes

    @property
    def route(self):
        return self.path.split("?", 1)[0]


@dataclass
class Reply:
    status: int = 200
    body: bytes = b""
    content_type: str = "text/xml; charset=utf-8"
    headers: list = field(default_factory=list)


def _element_text(body, name):
    # The envelope comes from the program under test, in whatever code page it
    # was sent: read it as bytes, not as a parsed document.
    match = re.search(rb"<" + name + rb">([^<]*)</" + name + rb">", body)
    return match.group(1) if match else None


# ---- the web command service: OnDemand documents at one path ----

def command_accepted(request):
    """Status 1 with the request's own RequestId: the service took the command."""
    request_id = _element_text(request.body, b"RequestId") or b""
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><OnDemand><Response><Status>1</Status>'
                      b"<RequestId>" + request_id + b"</RequestId></Response></OnDemand>")


def command_unknown(request):
    request_id = _element_text(request.body, b"RequestId") or b""
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><OnDemand><Response><Status>0</Status>'
                      b"<RequestId>" + request_id + b"</RequestId>"
                      b"<Message>Unknown command</Message></Response></OnDemand>")


COMMANDS = {
    b"ServiceCounter": command_accepted,
    b"SendEmail": command_accepted,
}


def on_demand(request):
    command = _element_text(request.body, b"Command")
    return COMMANDS.get(command, command_unknown)(request)


# ---- plain answers for testing the HTTP client itself ----

def echo(request):
    """The request's body back, byte for byte (GET: the query)."""
    if request.method == "GET":
        return Reply(body=request.path.partition("?")[2].encode("latin-1"), content_type="text/plain")
    return Reply(body=request.body, content_type="application/octet-stream")


def not_found(request):
    return Reply(status=404, body=b"<html><body>Not here</body></html>", content_type="text/html")


ROUTES = {
    "/wyvexe_files/command.aspx": on_demand,
    "/echo": echo,
}

# Anything not in ROUTES.
FALLBACK = not_found
