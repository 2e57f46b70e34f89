// The launcher's "NFS-e" (BtnCtrNFSESP): the control list of the family that serves the company's
// city. A city without a system offers the municipality list; a family whose list is not in this
// program is told unavailable with its name; a text that names no family opens nothing.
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
    // A provider text that names no family ("ipm" in lower case, a system the program does not
    // serve) opens nothing.
    const TFamilia* f = Familia(sSistema);
    if (!f)
        return;
    QDialog* janela = Janelas::Cria(QString::fromLatin1(f->sJanelaLista), l.p, l.botoes.Janela());
    if (!janela) {
        AvisaIndisponivel(l.p, sSistema);
        return;
    }
    l.Mostra(janela);
}

} // namespace

static const Janelas::TRegistroLancador lancadorCtrNFSe(QStringLiteral("BtnCtrNFSESP"), abreCtrNFSe);
