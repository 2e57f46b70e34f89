#pragma once
// Keys read from a reply name the files and folders the documents are saved under: a reply is
// outside input, so only a valid 44-character access key may become part of a path.
#include <QString>

// True for 44 digits whose check digit holds, capitals allowed in the issuer's CNPJ places (the
// alphanumeric CNPJ); anything else (43 characters, small letters or letters elsewhere, a path
// separator, blanks) is refused.
bool ChaveNFeNomeiaArquivo(const QString& chave);
