// The launcher's "NFS-e" (BtnCtrNFSESP): the control list of the family that serves the company's
// city. A city without a system offers the municipality list; a family whose list is not in this
// program yet is told unavailable with its name.
#include "fiscal/nfse/FamiliasNFSe.h"

#include "context/Janelas.h"
#include "ui/AcoesLancamento.h"
#include "ui/BotoesLancador.h"

#include <QDialog>

namespace {

void abreCtrNFSe(TLancamento& l)
{
    using namespace FamiliasNFSe;
    const QString sSistema = SistemaDaEmpresa(l.p);
    if (sSistema == kSemSistema) {
        OfereceListaCidades(l.p, nullptr);
        return;
    }
    const TFamilia* f = Familia(sSistema);
    QDialog* janela = f ? Janelas::Cria(QString::fromLatin1(f->sJanelaLista), l.p, l.botoes.Janela()) : nullptr;
    if (!janela) {
        AvisaIndisponivel(l.p, sSistema);
        return;
    }
    l.Mostra(janela);
}

} // namespace

static const Janelas::TRegistroLancador lancadorCtrNFSe(QStringLiteral("BtnCtrNFSESP"), abreCtrNFSe);
