#include "access/FrmUtilitarios.h"

#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "ui/AcoesLancamento.h"
#include "ui/Controles.h"

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmUtilitarios);

namespace {

// One engine window per job; accepted only when the job ran to its end.
TUtilitarios::RodaManut rodaManut(TDMPrincipal& p, QWidget* pai)
{
    return [&p, pai](const QString& sFlag) {
        const QByteArray nome = sFlag.toLatin1();
        return Janelas::AbreModal(s("TFrmManut"), p, pai, {{nome.constData(), true}}) == QDialog::Accepted;
    };
}

// "Utilitarios" of the launcher: the window, then, when it closed on "Executar Todas", the
// sequence of jobs.
const Janelas::TRegistroLancador lancadorUtilitarios(s("btnLocAdm"), [](TLancamento& l) {
    QDialog* janela = Janelas::Cria(s("TFrmUtilitarios"), l.p, nullptr);
    if (!janela)
        return;
    if (l.Mostra(janela) == TFrmUtilitarios::kExecutarTodas)
        TUtilitarios(l.p, rodaManut(l.p, nullptr)).ExecutaTodas();
});

} // namespace

TFrmUtilitarios::TFrmUtilitarios(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmUtilitarios"));
    setWindowTitle(s("UTILITÁRIOS"));
    m_p.LigaPrevineFormHide(this);
    m_logica = new TUtilitarios(m_p, rodaManut(m_p, this));
    auto* lay = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(s("OPÇÕES"), this);
    auto* layOpcoes = new QVBoxLayout(opcoes);
    BtnManutencoes = cria<QPushButton>(opcoes, "BtnManutencoes");
    BtnManutencoes->setText(s("Manutenções"));
    PopManutencoes = new QMenu(this);
    PopManutencoes->setObjectName(s("PopManutencoes"));
    for (const TUtilitarios::TItem& i : TUtilitarios::Itens()) {
        const QString titulo = s(i.sTitulo);
        PopManutencoes->addAction(titulo, this, [this, titulo] { ExecutaItem(titulo); });
    }
    PopManutencoes->addAction(s("LOG de manutenções"), this,
                              [this] { Janelas::AbreModal(s("TFrmLOGManutencoes"), m_p, this); });
    BtnManutencoes->setMenu(PopManutencoes);
    layOpcoes->addWidget(BtnManutencoes);
    lay->addWidget(opcoes);
    resize(360, 160);
}

TFrmUtilitarios::~TFrmUtilitarios()
{
    delete m_logica;
}

void TFrmUtilitarios::ExecutaItem(const QString& sTitulo)
{
    if (m_logica->Executa(sTitulo) == TUtilitarios::TDesfecho::ExecutarTodas)
        done(kExecutarTodas);
}
