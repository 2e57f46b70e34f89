// The NF-e component's operations: thin drivers over the web-service set.
#include "fiscal/nfe/ZvNFe.h"

#include "fiscal/nfe/WebServicesNFe.h"

// Converts the batch number to plain decimal text, so 7 becomes "7" without padding, and returns
// the result of the text overload.
bool TZvNFe::Enviar(int ALote, bool Imprimir, bool Sincrono) { return Enviar(QString::number(ALote), Imprimir, Sincrono); }

bool TZvNFe::Enviar(const QString&, bool, bool) { return false; }

bool TZvNFe::EnviarEvento(int) { return false; }

bool TZvNFe::Cancelamento(const QString&, int) { return false; }

bool TZvNFe::EnviarCartaCorrecao(int) { return false; }

bool TZvNFe::Consultar(const QString&) { return false; }

bool TZvNFe::Inutilizar(const QString&, const QString&, int, int, int, int) { return false; }

bool TZvNFe::ConsultaNFeDest(const QString&, zvConversaoNFe::TpcnIndicadorNFe, zvConversao::TpcnIndicadorEmissor,
                             const QString&)
{
    return false;
}

bool TZvNFe::Download() { return false; }

bool TZvNFe::AdministrarCSC(const QString&, zvConversao::TpcnIndOperacao, int, const QString&) { return false; }

// The general form: both NSU values are forwarded as given, even when both are filled, and the key
// is left empty.
bool TZvNFe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, ANSU, QString());
}

// Searches from a last NSU: "10" travels in the third argument, while the single NSU and the key
// go as empty strings.
bool TZvNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, QString(), QString());
}

// Here the NSU sits in the fourth argument and the last NSU is empty; exchanging the two would
// change the kind of search requested.
bool TZvNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), ANSU, QString());
}

// The access key goes in the fifth argument with both NSU values empty.
bool TZvNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), QString(), AchNFe);
}

// Common target of the four DistribuicaoDFe calls, which pass state, CNPJ or CPF, last NSU, single
// NSU and key in that order. Four neighbouring parameters are strings, so the compiler will not
// notice a swapped pair.
bool TZvNFe::ExecutarDistribuicaoDFe(int, const QString&, const QString&, const QString&, const QString&) { return false; }
