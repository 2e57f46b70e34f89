#include "orders/FrmCadObsOS.h"

#include "database/ErroBanco.h"
#include "orders/ObsPadrao.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadObsOS);

TFrmCadObsOS::TFrmCadObsOS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadObsOS"));
    setWindowTitle(s("CADASTRO DE OBSERVAÇÕES"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    GrdObs = cria<QTableWidget>(this, "GrdObs");
    GrdObs->setColumnCount(1);
    GrdObs->setHorizontalHeaderLabels({s("Observação")});
    GrdObs->horizontalHeader()->setStretchLastSection(true);
    GrdObs->verticalHeader()->setVisible(false);
    GrdObs->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdObs->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdObs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(GrdObs, 1);
    EdtObs = cria<QPlainTextEdit>(this, "EdtObs");
    EdtObs->setPlaceholderText(s("Texto da observação para \"Novo\" ou \"Alterar\""));
    EdtObs->setFixedHeight(60);
    lay->addWidget(EdtObs);
    auto* botoes = new QHBoxLayout;
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnAlterar = cria<QPushButton>(this, "BtnAlterar");
    BtnAlterar->setText(s("Alterar"));
    BtnApagar = cria<QPushButton>(this, "BtnApagar");
    BtnApagar->setText(s("Apagar"));
    for (QPushButton* b : {BtnSelecionar, BtnNovo, BtnAlterar, BtnApagar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnSelecionarClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadObsOS::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnAlterarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnApagarClick);
    connect(GrdObs, &QTableWidget::cellDoubleClicked, this, &TFrmCadObsOS::BtnSelecionarClick);
    connect(GrdObs, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && GrdObs->item(linha, 0))
            EdtObs->setPlainText(GrdObs->item(linha, 0)->text());
    });
    resize(640, 420);
}

void TFrmCadObsOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TFrmCadObsOS::Carrega() { carrega(-1); }

void TFrmCadObsOS::carrega(int iSelecionar)
{
    GrdObs->setRowCount(0);
    try {
        for (const auto& [cod, texto] : ObsPadrao::Lista(m_p)) {
            const int l = GrdObs->rowCount();
            GrdObs->insertRow(l);
            auto* item = new QTableWidgetItem(texto);
            item->setData(Qt::UserRole, cod);
            GrdObs->setItem(l, 0, item);
            if (cod == iSelecionar)
                GrdObs->setCurrentCell(l, 0);
        }
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}

int TFrmCadObsOS::atual() const
{
    const int l = GrdObs->currentRow();
    return l >= 0 && GrdObs->item(l, 0) ? GrdObs->item(l, 0)->data(Qt::UserRole).toInt() : -1;
}

void TFrmCadObsOS::BtnSelecionarClick()
{
    if (atual() <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    icodObsOS = atual();
    sObs = GrdObs->item(GrdObs->currentRow(), 0)->text();
    accept();
}

void TFrmCadObsOS::BtnNovoClick()
{
    try {
        const int cod = ObsPadrao::Grava(m_p, -1, EdtObs->toPlainText());
        if (cod <= 0)
            return;
        // A remark just made is the one handed back, even when the register is closed after.
        icodObsOS = cod;
        sObs = ObsPadrao::Normaliza(EdtObs->toPlainText());
        carrega(cod);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}

void TFrmCadObsOS::BtnAlterarClick()
{
    const int cod = atual();
    if (cod <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    try {
        if (ObsPadrao::Grava(m_p, cod, EdtObs->toPlainText()) > 0)
            carrega(cod);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}

void TFrmCadObsOS::BtnApagarClick()
{
    const int cod = atual();
    if (cod <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Deseja apagar essa observação?"), QStringLiteral("Pergunta"))) {
        try {
            ObsPadrao::Apaga(m_p, cod);
            m_p.Mensagens().Informacao(s("Observação apagada com sucesso."), s("Informação"));
        } catch (const TErroBanco& ex) {
            m_p.Mensagens().Erro(ex.Mensagem());
        }
    }
    Carrega();
}
