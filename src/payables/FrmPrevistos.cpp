#include "payables/FrmPrevistos.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "payables/Previstos.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDespesasPrevistas);
REGISTRA_JANELA(TFrmRecebPrevistos);

TFrmPrevistos::TFrmPrevistos(TDMPrincipal& principal, bool bEntradas, QWidget* parent)
    : QDialog(parent), m_p(principal), m_prev(std::make_unique<TPrevistos>(principal, bEntradas))
{
    setObjectName(bEntradas ? QStringLiteral("FrmRecebPrevistos") : QStringLiteral("FrmDespesasPrevistas"));
    setWindowTitle(bEntradas ? QStringLiteral("RECEBIMENTOS PREVISTOS") : QStringLiteral("DESPESAS PREVISTAS"));
    m_p.LigaPrevineFormHide(this);
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* lp = new QHBoxLayout(periodo);
    Datapickini = new QDateEdit(periodo);
    Datapickini->setObjectName(QStringLiteral("Datapickini"));
    Datapickfim = new QDateEdit(periodo);
    Datapickfim->setObjectName(QStringLiteral("Datapickfim"));
    for (QDateEdit* d : {Datapickini, Datapickfim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    chkAtrasados = new QCheckBox(QStringLiteral("Incluir em atraso"), periodo);
    chkAtrasados->setObjectName(QStringLiteral("chkAtrasados"));
    lp->addWidget(new QLabel(QStringLiteral("De"), periodo));
    lp->addWidget(Datapickini);
    lp->addWidget(new QLabel(s("Até"), periodo));
    lp->addWidget(Datapickfim);
    for (auto [nome, texto, dias] : {std::tuple{"BtnHoje", "Hoje", 0}, std::tuple{"Btn7", "+ 7 dias", 7}, std::tuple{"Btn15", "+ 15 Dias", 15},
                                     std::tuple{"Btn30", "+ 30 Dias", 30}}) {
        QPushButton* b = CriaBotao(periodo, nome, QString::fromUtf8(texto));
        lp->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, dias = dias] {
            m_prev->Periodo(dias);
            Datapickini->setDate(m_prev->dataIni);
            Datapickfim->setDate(m_prev->dataFim);
            Filtra();
        });
    }
    lp->addWidget(chkAtrasados);
    const QString parte = bEntradas ? QStringLiteral("Receber de") : QStringLiteral("Pagar a");
    QStringList titulos{QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Parcela"), s("Descrição")};
    if (!bEntradas)
        titulos << QStringLiteral("Tipo");
    titulos << QStringLiteral("Categoria") << QStringLiteral("Banco/Conta") << parte + QStringLiteral("\nTipo") << parte + s("\nDescrição");
    DbGridContas = CriaGradeLeitura(this, "DbGridContas", titulos);
    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);
    EdtTotal->setText(QStringLiteral("0,00"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(bEntradas ? s("Duplo clique ou tecle enter para informar o recebimento.")
                                           : s("Duplo clique ou tecle enter para informar o pagamento."),
                                 this),
                      1);
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL SELECIONADO"), this));
    rodape->addWidget(EdtTotal);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(periodo);
    lay->addWidget(DbGridContas, 1);
    lay->addLayout(rodape);
    resize(1000, 560);

    m_prev->Periodo(0);
    Datapickini->setDate(m_prev->dataIni);
    Datapickfim->setDate(m_prev->dataFim);
    connect(chkAtrasados, &QCheckBox::clicked, this, &TFrmPrevistos::Filtra);
    connect(DbGridContas, &QTableWidget::cellDoubleClicked, this, &TFrmPrevistos::AbreLinha);
    LigaEnterNaGrade(DbGridContas, [this] { AbreLinha(); });
    for (QDateEdit* d : {Datapickini, Datapickfim})
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            if (Datapickini->date() > Datapickfim->date()) {
                m_p.Mensagens().Aviso(d == Datapickini ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                                                       : s("A data de \"ATÉ\" não pode ser menor que a data \"DE\"."),
                                      kAviso);
                d->setDate(d == Datapickini ? m_prev->dataIni : m_prev->dataFim);
                return;
            }
            Filtra();
        });
}

TFrmPrevistos::~TFrmPrevistos()
{
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TFrmPrevistos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtra();
}

void TFrmPrevistos::Filtra()
{
    TPrevistos& p = *m_prev;
    p.dataIni = Datapickini->date();
    p.dataFim = Datapickfim->date();
    p.bAtrasados = chkAtrasados->isChecked();
    try {
        p.Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    DbGridContas->setRowCount(static_cast<int>(p.Linhas.size()));
    for (int i = 0; i < p.Linhas.size(); ++i) {
        const TPrevistos::TLinha& l = p.Linhas.at(i);
        QStringList v{Texto::DateToStr(l.vencimento), l.valor.Texto(), l.sParcela, l.sDescricao};
        if (!p.bEntradas)
            v << l.sTipoCta;
        v << l.sCategoria << l.sBanco << l.sTipoOrigDest << l.sOrigDest;
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v.at(c));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            DbGridContas->setItem(i, c, it);
        }
    }
    EdtTotal->setText(p.total.Texto());
}

void TFrmPrevistos::AbreLinha()
{
    if (DbGridContas->rowCount() == 0)
        return;
    const TPrevistos::TAbertura a = m_prev->AbreLinha(qMax(0, DbGridContas->currentRow()));
    if (!a.sAviso.isEmpty()) {
        m_p.Mensagens().Aviso(a.sAviso, kAviso);
        return;
    }
    std::unique_ptr<QDialog> j = Janelas::CriaModal(a.sClasse, m_p, this, a.props);
    if (!j)
        return;
    j->setWindowTitle(a.sTitulo);
    j->exec();
    j.reset();
    Filtra();
}
