// The launcher's "GNV" (btnGnvClick): the record the window shows, or the new one it starts, from
// the current customer and vehicle.
#include "services/FrmGNV.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/AcoesLancamento.h"
#include "ui/BotoesLancador.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QPointer>
#include <QPushButton>

namespace {

// Goes through the cases in order and stops at the first that fits: nothing registered, no current
// customer, an existing record, a single vehicle, and last the picker.
void abreGnv(TLancamento& l)
{
    TDMPrincipal& p = l.p;
    IMensagens& msg = p.Mensagens();
    try {
        // Both checks run before a window is created, so a refusal or a database error leaves none
        // behind. The first row is enough, as only its presence matters.
        if (!Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_CTR FROM TAB_CTR_CLI_VEC")).isValid()) {
            msg.Informacao(s("Não existe(m) cliente(s) com veículo(s) cadastrado(s)"), s("AVISO"));
            return;
        }
        if (!Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI")).isValid()) {
            msg.Informacao(s("Antes de usar está função você deve cadastrar um cliente"), kAviso);
            return;
        }
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return;
    }
    auto* janela = qobject_cast<TFrmGNV*>(Janelas::Cria(s("TFrmGNV"), p, l.botoes.Janela()));
    if (!janela)
        return;
    // A code of 0 means none is selected. The window is then shown without AbreChave being called.
    if (p.ClienteAtual.iCodCli == 0 || p.ClienteAtual.iCodCtr == 0) {
        l.Mostra(janela);
        return;
    }
    const int cli = int(p.ClienteAtual.iCodCli);
    TGnv gnv(p);
    QList<int> doCliente;
    try {
        doCliente = gnv.DoCliente(cli);
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
    }
    // An existing record wins over starting a new one: with keys {3, 8} the window opens 8.
    if (!doCliente.isEmpty()) {
        janela->AbreChave(doCliente.last());
        l.Mostra(janela);
        return;
    }
    janela->AbreChave(0);
    // With exactly one vehicle there is nothing to ask, so the current customer's own link is
    // used.
    if (gnv.VeiculosDoCliente(cli) == 1) {
        janela->InsereNovo(cli, int(p.ClienteAtual.iCodCtr));
        l.Mostra(janela);
        return;
    }
    // Several vehicles (or none): the window stays open on its own while the picker asks which.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    // The picker's exec runs its own event loop, in which this window may be closed and, by
    // WA_DeleteOnClose, destroyed. The QPointer then turns null and the insert below is skipped.
    const QPointer<TFrmGNV> guarda(janela);
    const auto d = Janelas::CriaModal(s("TFrmSelecionaCli"), p, janela, {{"iCodCliPos", cli}});
    if (!d)
        return;
    if (auto* acao = d->findChild<QPushButton*>(s("BitBtn1")))
        acao->setText(s("Fazer GNV"));
    if (d->exec() == QDialog::Accepted && guarda) {
        // The choice comes back as a property of the dialog. Both codes are taken from it, not
        // from cli.
        const TClienteEscolhido c = d->property(Janelas::kPropriedadeEscolha).value<TClienteEscolhido>();
        guarda->InsereNovo(c.iCodCli, c.iCodCtr);
    }
}

} // namespace

static const Janelas::TRegistroLancador lancadorGnv(QStringLiteral("btnGnv"), abreGnv);
