#include "receivables/FrmBaixaManualBlt.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

REGISTRA_JANELA(TFrmBaixaManualBlt);

namespace {

QString valorFrmBaixaManualBlt(TCentavos i) { return TEditValor::Formata(i.Reais(), 2, false); }

} // namespace

TFrmBaixaManualBlt::TFrmBaixaManualBlt(TDMPrincipal& principal, QWidget* parent)
    : TDialogoTrancado(parent), Baixa(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmBaixaManualBlt"));
    setWindowTitle(s("BAIXA MANUAL DE BOLETOS"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtNumero = CriaSomenteLeitura(this, "EdtNumero");
    EdtData = CriaSomenteLeitura(this, "EdtData");
    EdtBomPara = CriaSomenteLeitura(this, "EdtBomPara");
    EdtValorBoleto = CriaSomenteLeitura(this, "EdtValorBoleto", true);
    EdtCreditado = cria<TEditValor>(this, "EdtCreditado");
    EdtTarifa = cria<TEditValor>(this, "EdtTarifa");
    for (TEditValor* e : {EdtCreditado, EdtTarifa})
        e->DefineFormato(2, false);
    EdtDesconto = CriaSomenteLeitura(this, "EdtDesconto", true);
    EdtJuros = CriaSomenteLeitura(this, "EdtJuros", true);
    BtnDesconto = cria<QPushButton>(this, "BtnDesconto");
    BtnJuros = cria<QPushButton>(this, "BtnJuros");
    for (QPushButton* b : {BtnDesconto, BtnJuros}) {
        b->setText(QStringLiteral("..."));
        b->setToolTip(s("Definir manualmente"));
        b->setAutoDefault(false);
    }
    BtnConcluir = cria<QPushButton>(this, "BtnConcluir");
    BtnConcluir->setText(s("Concluir"));
    BtnConcluir->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    int l = 0;
    const auto par = [&](const QString& rotulo, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        g->addWidget(w, l, 1);
        if (extra)
            g->addWidget(extra, l, 2);
        ++l;
    };
    par(s("Número / Nosso Número"), EdtNumero);
    par(s("Data"), EdtData);
    par(s("Bom para"), EdtBomPara);
    par(s("Valor do Boleto"), EdtValorBoleto);
    par(s("Valor creditado"), EdtCreditado);
    par(s("Tarifa"), EdtTarifa);
    par(s("Desconto"), EdtDesconto, BtnDesconto);
    par(s("Juros"), EdtJuros, BtnJuros);
    g->addWidget(BtnConcluir, l, 1, 1, 2, Qt::AlignRight);

    const auto recalcula = [this] {
        if (leValores()) {
            Baixa.Recalcula();
            mostra();
        }
    };
    for (TEditValor* e : {EdtCreditado, EdtTarifa})
        connect(e, &QLineEdit::editingFinished, this, recalcula);
    connect(BtnDesconto, &QPushButton::clicked, this, [this] {
        if (leValores() && Baixa.Manual(false))
            mostra();
    });
    connect(BtnJuros, &QPushButton::clicked, this, [this] {
        if (leValores() && Baixa.Manual(true))
            mostra();
    });
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmBaixaManualBlt::BtnConcluirClick);
}

void TFrmBaixaManualBlt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    Baixa.iCodPgt = iCodPgt;
    Baixa.Abre();
    EdtNumero->setText(Baixa.sNumero);
    EdtData->setText(Baixa.data.toString(QStringLiteral("dd/MM/yyyy")));
    EdtBomPara->setText(Baixa.bomPara.toString(QStringLiteral("dd/MM/yyyy")));
    EdtValorBoleto->setText(valorFrmBaixaManualBlt(Baixa.iValorBoleto));
    EdtCreditado->setText(valorFrmBaixaManualBlt(Baixa.iCreditado));
    EdtTarifa->setText(valorFrmBaixaManualBlt(Baixa.iTarifa));
    mostra();
}

bool TFrmBaixaManualBlt::leValores()
{
    double dCred = 0, dTar = 0;
    if (!TEditValor::Converte(EdtCreditado->text(), dCred) || !TEditValor::Converte(EdtTarifa->text(), dTar))
        return false;
    Baixa.iCreditado = TCentavos::DeReais(dCred);
    Baixa.iTarifa = TCentavos::DeReais(dTar);
    return true;
}

void TFrmBaixaManualBlt::mostra()
{
    EdtDesconto->setText(valorFrmBaixaManualBlt(Baixa.iDesconto));
    EdtJuros->setText(valorFrmBaixaManualBlt(Baixa.iJuros));
}

void TFrmBaixaManualBlt::BtnConcluirClick()
{
    if (!leValores() || !Baixa.Conclui())
        return;
    m_podeFechar = true;
    accept();
}

void TFrmBaixaManualBlt::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("É necessário CONCLUIR para fechar a janela."), kAviso);
}
