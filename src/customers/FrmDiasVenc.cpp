#include "customers/FrmDiasVenc.h"

#include "ui/Cadastro.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDiasVenc);

namespace {
} // namespace

TFrmDiasVenc::TFrmDiasVenc(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_dias(principal)
{
    setObjectName(QStringLiteral("FrmDiasVenc"));
    setWindowTitle(s("DIAS DE VENCIMENTO DA CARTEIRA DO CLIENTE"));
    m_p.LigaPrevineFormHide(this);

    auto* escolha = new QLabel(s("Escolha os dias de vencimento da carteira do cliente."), this);
    auto* info = new QLabel(s("Os dias selecionados na lista ao lado indicam os dias em que o sistema avisará sobre o pagamento da "
                              "carteira do cliente."),
                            this);
    info->setWordWrap(true);
    LstDias = cria<QListWidget>(this, "LstDias");
    // Two columns of fifteen days.
    LstDias->setFlow(QListView::TopToBottom);
    LstDias->setWrapping(true);
    LstDias->setResizeMode(QListView::Adjust);
    for (int d = 1; d <= TDiasVenc::kUltimoDia; ++d) {
        auto* item = new QListWidgetItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), LstDias);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const QSize celula(LstDias->sizeHintForColumn(0) + 12, LstDias->sizeHintForRow(0));
    LstDias->setGridSize(celula);
    LstDias->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LstDias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LstDias->setFixedSize(2 * celula.width() + 2 * LstDias->frameWidth() + 4,
                          15 * celula.height() + celula.height() / 2 + 2 * LstDias->frameWidth());
    BtnAtualizar = cria<QPushButton>(this, "BtnAtualizar");
    BtnAtualizar->setText(s("&Atualizar dias de vencimento"));
    BtnAtualizar->setAutoDefault(false);

    auto* texto = new QVBoxLayout;
    texto->addWidget(escolha);
    texto->addWidget(info);
    texto->addStretch(1);
    texto->addWidget(BtnAtualizar);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(texto, 1);
    lay->addWidget(LstDias);
    resize(480, 380);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmDiasVenc::BtnAtualizarClick);
}

void TFrmDiasVenc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QList<int> dias = TDiasVenc::Dias(sVenc);
    for (int i = 0; i < LstDias->count(); ++i)
        LstDias->item(i)->setCheckState(dias.contains(i + 1) ? Qt::Checked : Qt::Unchecked);
}

QList<int> TFrmDiasVenc::DiasMarcados() const
{
    QList<int> r;
    for (int i = 0; i < LstDias->count(); ++i)
        if (LstDias->item(i)->checkState() == Qt::Checked)
            r << i + 1;
    return r;
}

void TFrmDiasVenc::BtnAtualizarClick()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_dias.Atualiza(iCodcli, DiasMarcados()); });
    if (ok)
        accept();
}
