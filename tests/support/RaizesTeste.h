#pragma once
// The system's store of a test program, as the program's TLS links read it (SSL_CERT_FILE): the
// store it had, plus the test PKI's CA, as a shop's machine trusts a public authority. Made once
// per test program, on first call; the loopback TLS servers call it.
void ConfiaNaPkiDeTeste();
