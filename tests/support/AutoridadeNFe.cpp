#include "support/AutoridadeNFe.h"

#include "support/PkiFiscal.h"

struct TAutoridadeNFe::Estado {
    explicit Estado(const TServidorSoap::Opcoes& o) : servidor(o) {}
    TServidorSoap servidor;
};

namespace {
TServidorSoap::Opcoes opcoesAutoridadeNFe()
{
    const TPkiFiscal& pki = PkiFiscal();
    return {pki.servidorPem, pki.servidorChave, pki.caPem};
}
} // namespace

TAutoridadeNFe::TAutoridadeNFe() : m(std::make_unique<Estado>(opcoesAutoridadeNFe())) {}
TAutoridadeNFe::~TAutoridadeNFe() = default;
quint16 TAutoridadeNFe::Porta() const { return m->servidor.Porta(); }
TServidorSoap& TAutoridadeNFe::Servidor() { return m->servidor; }
void TAutoridadeNFe::Proxima(const Roteiro&) {}
QList<TAutoridadeNFe::Nota> TAutoridadeNFe::Recebidas() const { return {}; }
TAutoridadeNFe::Nota TAutoridadeNFe::DaChave(const QByteArray&) const { return {}; }
QList<QByteArray> TAutoridadeNFe::ChavesDoNumero(int, int, int) const { return {}; }
int TAutoridadeNFe::Pedidos(const QString&) const { return 0; }
