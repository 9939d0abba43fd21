"""The stand-in web service's answers: one handler per answer, all in ROUTES.

A handler takes the received Request and gives a Reply. To add an answer for
another service, write its handler here and add its path to ROUTES (or, for a
web command, its name to COMMANDS). Paths match exactly, query left out.
"""
import re
import urllib.parse
import xml.etree.ElementTree as ElementTree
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


def _email_refused(request):
    request_id = _element_text(request.body, b"RequestId") or b""
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><OnDemand><Response><Status>0</Status>'
                      b"<RequestId>" + request_id + b"</RequestId>"
                      b"<Message>Mailbox unavailable</Message></Response></OnDemand>")


def _email_other_request(request):
    """Status 1, but the RequestId of some other request."""
    request_id = int(_element_text(request.body, b"RequestId") or b"0")
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><OnDemand><Response><Status>1</Status>'
                      b"<RequestId>%d</RequestId></Response></OnDemand>" % (request_id + 1))


def _email_not_xml(request):
    return Reply(body=b"Mail queue full - try again later", content_type="text/plain")


# SendEmail: the To address -> the answer; any other address is accepted.
EMAIL_ANSWERS = {
    b"refused@savings.test": _email_refused,
    b"other-request@savings.test": _email_other_request,
    b"not-xml@savings.test": _email_not_xml,
}


def send_email(request):
    return EMAIL_ANSWERS.get(_element_text(request.body, b"To"), command_accepted)(request)


COMMANDS = {
    b"ServiceCounter": command_accepted,
    b"SendEmail": send_email,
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


# ---- the label web service: SOAP 1.1 ValidateAddress ----
# The reply's elements are in the service's namespace, which the client binds
# to its own prefix when it reads them.

LABEL_SERVICE_NS = "https://labelservice.corvana.com/LabelService/"
STREET_NOT_VERIFIED = "City, State, and Zip are valid, but the Street could not be verified."


def _validation_reply(status=None, match=False, residential=False, city_state_zip_ok=False, cleansing="",
                      error="", address=None):
    """One ValidateAddressResponse, laid out as the service lays it out."""
    parts = []
    if status is not None:
        parts.append("<Status>%d</Status>" % status)
    parts.append("<ErrorMessage>%s</ErrorMessage>" % error if error else "<ErrorMessage />")
    parts.append("<AddressMatch>%s</AddressMatch>" % ("true" if match else "false"))
    parts.append("<ResidentialDeliveryIndicator>%s</ResidentialDeliveryIndicator>" % ("true" if residential else "false"))
    parts.append("<CityStateZipOK>%s</CityStateZipOK>" % ("true" if city_state_zip_ok else "false"))
    parts.append("<AddressCleansingResult>%s</AddressCleansingResult>" % cleansing)
    if address is not None:
        fields = ("Name", "Company", "Address1", "Address2", "Address3", "City", "State", "PostalCode", "Zip4",
                  "DeliveryPoint", "CountryCode", "Urbanization", "FullAddress")
        inner = "".join("\n          <%s>%s</%s>" % (f, address.get(f, ""), f) if address.get(f) else
                        "\n          <%s />" % f for f in fields)
        parts.append("<Address>%s\n        </Address>" % inner)
    result = "".join("\n        " + p for p in parts)
    text = ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">\n'
            '  <soap:Body>\n'
            '    <ValidateAddressResponse xmlns="%s">\n'
            '      <ValidateAddressResult>%s\n'
            '      </ValidateAddressResult>\n'
            '    </ValidateAddressResponse>\n'
            '  </soap:Body>\n'
            '</soap:Envelope>\n' % (LABEL_SERVICE_NS, result))
    return Reply(body=text.encode("utf-8"))


def _dc(street, zip_code, zip4=""):
    return {"Address1": street, "City": "WASHINGTON", "State": "DC", "PostalCode": zip_code, "Zip4": zip4,
            "CountryCode": "US"}


def _apo(zip_code):
    return {"City": "APO", "State": "AE", "PostalCode": zip_code, "CountryCode": "US"}


def _soap_fault(request):
    return Reply(status=500, body=b'<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                                  b'xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault>'
                                  b'<faultcode>soap:Server</faultcode><faultstring>Server was unable to process '
                                  b'request.</faultstring></soap:Fault></soap:Body></soap:Envelope>')


def _not_xml(request):
    return Reply(body=b"Service Unavailable - try again later", content_type="text/plain")


def _with_doctype(request):
    # A DTD whose entity would supply the status: a client that parses it is wrong.
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><!DOCTYPE r [<!ENTITY s "31">]>'
                      b'<ValidateAddressResponse xmlns="' + LABEL_SERVICE_NS.encode() + b'"><Status>&s;</Status>'
                      b"<AddressMatch>true</AddressMatch></ValidateAddressResponse>")


def _cut_short(request):
    return Reply(body=b'<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                      b'xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><ValidateAddressResp')


# Postal code sent -> the answer. Codes of the 300xx family give one status each.
VALIDATION_ANSWERS = {
    # Found exactly; the service adds a ZIP+4.
    b"20001": lambda r: _validation_reply(31, True, False, True, "Exact Match",
                                          address=dict(_dc("100 MAIN ST", "20001", "4321"), DeliveryPoint="99")),
    # Found, with a suite line and another street spelling; residential.
    b"20002": lambda r: _validation_reply(31, True, True, True, "Corrected street",
                                          address=dict(_dc("100 MAIN ST NW", "20002", "1000"), Address2="STE 5")),
    # Found under another ZIP code.
    b"20003": lambda r: _validation_reply(32, True, False, True, "Corrected ZIP",
                                          address=_dc("100 MAIN ST", "20004")),
    # Street unknown though city, state and ZIP are valid (flag), or (text) said in words.
    b"20021": lambda r: _validation_reply(21, False, False, True, "Street not found", error="Not found"),
    b"20022": lambda r: _validation_reply(21, False, False, False, STREET_NOT_VERIFIED),
    b"20023": lambda r: _validation_reply(21, False, False, False, "Address not found"),
    # Status 31 without a match: city, state and ZIP valid, the address itself not.
    b"20031": lambda r: _validation_reply(31, False, False, True, "No match", address=_dc("", "20031")),
    # Military: only city, state and ZIP can be confirmed.
    b"09001": lambda r: _validation_reply(31, False, False, True, STREET_NOT_VERIFIED, address=_apo("09001")),
    b"09021": lambda r: _validation_reply(21, False, False, True, STREET_NOT_VERIFIED),
    # Letters past ASCII, sent back as UTF-8.
    b"00680": lambda r: _validation_reply(31, True, True, True, "Exact Match",
                                          address={"Address1": "10 CALLE MAGÜEY", "City": "MAYAGÜEZ",
                                                   "State": "PR", "PostalCode": "00680", "CountryCode": "US"}),
    b"30010": lambda r: _validation_reply(10),
    b"30011": lambda r: _validation_reply(11),
    b"30012": lambda r: _validation_reply(12),
    b"30013": lambda r: _validation_reply(13),
    b"30022": lambda r: _validation_reply(22, error="Too many candidates"),
    b"33002": lambda r: _validation_reply(3002, error="Account 99 refused"),
    b"32507": lambda r: _validation_reply(12507, error="Pass phrase refused"),
    b"30099": lambda r: _validation_reply(99, error="Account suspended."),
    b"30098": lambda r: _validation_reply(98),
    b"30000": lambda r: _validation_reply(None, error=""),
    # The service's own diagnostics after the sentence meant for the operator.
    b"30097": lambda r: _validation_reply(97, error="Address could not be checked. Exception with code 0x1F at "
                                                    "Validator.Run()"),
    b"30096": lambda r: _validation_reply(96, error="Service busy. Error encountered: queue full"),
    # Failures.
    b"50000": _soap_fault,
    b"50001": _not_xml,
    b"50002": _with_doctype,
    b"50003": _cut_short,
}


def validate_address(request):
    postal_code = _element_text(request.body, b"PostalCode") or b""
    answer = VALIDATION_ANSWERS.get(postal_code)
    if answer:
        return answer(request)
    return _validation_reply(21, cleansing="Address not found")


# ---- USPS Web Tools: ExpressMailCommitment in the query of a POST ----

# The one account the stand-in knows (user id -> password).
USPS_ACCOUNTS = {"QSTEST000001": "Pw&\"<1 %+"}


def _usps_error(description):
    return Reply(body=('<?xml version="1.0" encoding="UTF-8"?><Error><Number>-2147219401</Number>'
                       "<Source>ExpressMailCommitment</Source><Description>%s</Description></Error>"
                       % description).encode("utf-8"))


def _commitment(name, time, sequence):
    return ("<Commitment><CommitmentName>%s</CommitmentName><CommitmentTime>%s</CommitmentTime>"
            "<CommitmentSequence>%s</CommitmentSequence><Location><CutOff>5:00 PM</CutOff>"
            "<Facility>POST OFFICE</Facility><Street>900 BRENTWOOD RD NE</Street><City>WASHINGTON</City>"
            "<State>DC</State><Zip>20066</Zip></Location></Commitment>" % (name, time, sequence))


# Destination ZIP -> the commitments offered.
COMMITMENTS = {
    "10001": [("1-Day", "10:30 AM", "A0110"), ("1-Day", "3:00 PM", "A0300")],
    "59001": [("2-Day", "3:00 PM", "B0300")],
}


def express_commitment(request):
    query = urllib.parse.parse_qs(request.path.partition("?")[2], keep_blank_values=True)
    if query.get("API") != ["ExpressMailCommitment"] or len(query.get("XML", [])) != 1:
        return _usps_error("API Authorization failure. User is not authorized to use API.")
    try:
        document = ElementTree.fromstring(query["XML"][0])
    except ElementTree.ParseError:
        return _usps_error("Invalid XML Element")
    if document.tag != "ExpressMailCommitmentRequest":
        return _usps_error("Invalid API")
    if USPS_ACCOUNTS.get(document.get("USERID")) != document.get("PASSWORD"):
        return _usps_error("Authorization failure.  Check USERID and PASSWORD.")
    destination = document.findtext("DestinationZIP") or ""
    if destination == "50000":
        return Reply(status=500, body=b"<html><body>Server Error</body></html>", content_type="text/html")
    if destination == "50001":
        return Reply(body=b"Service Unavailable", content_type="text/plain")
    if destination not in COMMITMENTS:
        return _usps_error("Invalid Destination ZIP Code.")
    origin = document.findtext("OriginZIP") or ""
    body = ('<?xml version="1.0" encoding="UTF-8"?><ExpressMailCommitmentResponse><OriginZIP>%s</OriginZIP>'
            "<OriginCity>WASHINGTON</OriginCity><OriginState>DC</OriginState><DestinationZIP>%s</DestinationZIP>"
            "<DestinationCity>NEW YORK</DestinationCity><DestinationState>NY</DestinationState>"
            "<Date>%s</Date><Time>12:00 PM</Time><EffectiveAcceptanceDate>%s</EffectiveAcceptanceDate>"
            % (origin, destination, document.findtext("Date") or "", document.findtext("Date") or ""))
    body += "".join(_commitment(*c) for c in COMMITMENTS[destination])
    body += "</ExpressMailCommitmentResponse>"
    return Reply(body=body.encode("utf-8"))


ROUTES = {
    "/wyvexe_files/command.aspx": on_demand,
    "/echo": echo,
    "/LabelService/RwsLabelService.asmx": validate_address,
    "/ShippingAPI.dll": express_commitment,
}

# Anything not in ROUTES.
FALLBACK = not_found
