/*
 * Handles the portfolio part of a cash difference: it lists the missing sendings already recorded,
 * adds more through TFrmSelEnviosCarteira, removes one, or opens a debt receipt for one. The
 * opener sets the register, day and difference fields before showing it. Every change is written
 * through TDifCaixa at once and followed by Atualiza, which reloads m_linhas, grid and total. The
 * handlers use the current grid row as a position in m_linhas, so the two must stay in step.
 */
#include "cash/FrmdifCarteira.h"

#include "cash/FrmSelEnviosCarteira.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmdifCarteira);

TFrmdifCarteira::TFrmdifCarteira(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmdifCarteira"));
    setWindowTitle(s("DIFERENÇA DE CAIXA - CARTEIRA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpDif = new QGroupBox(s("DIFERENÇA"), this);
    auto* ld = new QHBoxLayout(grpDif);
    EdtDiferenca = CriaSomenteLeitura(grpDif, "EdtDiferenca", true);
    ld->addWidget(EdtDiferenca);
    lay->addWidget(grpDif);
    auto* grpSol = new QGroupBox(this);
    grpSol->setObjectName(QStringLiteral("PnlSolucao"));
    auto* ls = new QVBoxLayout(grpSol);
    for (const char* t : {"Localize os envios à carteira cujos comprovantes foram perdidos.",
                          "É possível gerar um comprovante de reconhecimento de dívida para ser assinado pelo responsável por cada "
                          "envio não encontrado."}) {
        auto* l = new QLabel(s(t), grpSol);
        l->setWordWrap(true);
        ls->addWidget(l);
    }
    lay->addWidget(grpSol);
    auto* grpEnv = new QGroupBox(s("ENVIOS EM FALTA"), this);
    auto* le = new QVBoxLayout(grpEnv);
    GrdEnvios = cria<QTableWidget>(grpEnv, "GrdEnvios");
    GrdEnvios->setColumnCount(3);
    GrdEnvios->setHorizontalHeaderLabels({s("Data"), s("Informação"), s("Valor")});
    GrdEnvios->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, as "Remover" and "Comprovante" each act on a single sending.
    GrdEnvios->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdEnvios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The information column takes the spare width, leaving date and value at their own sizes.
    GrdEnvios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    le->addWidget(GrdEnvios);
    auto* lb = new QHBoxLayout;
    BtnAdicionar = cria<QPushButton>(grpEnv, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar"));
    BtnRemover = cria<QPushButton>(grpEnv, "BtnRemover");
    BtnRemover->setText(s("Remover"));
    BtnComprovante = cria<QPushButton>(grpEnv, "BtnComprovante");
    BtnComprovante->setText(s("Comprovante"));
    LblTotSel = cria<QLabel>(grpEnv, "LblTotSel");
    lb->addWidget(BtnAdicionar);
    lb->addWidget(BtnRemover);
    lb->addWidget(BtnComprovante);
    lb->addStretch(1);
    lb->addWidget(new QLabel(s("Total grade:"), grpEnv));
    lb->addWidget(LblTotSel);
    le->addLayout(lb);
    lay->addWidget(grpEnv, 1);
    auto* botoes = new QHBoxLayout;
    BtnOK = cria<QPushButton>(this, "BtnOK");
    BtnOK->setText(s("OK"));
    botoes->addStretch(1);
    botoes->addWidget(BtnOK);
    lay->addLayout(botoes);
    // Runs after all the buttons exist and keeps Enter from pressing one of them unasked.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmdifCarteira::BtnAdicionarClick);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmdifCarteira::BtnRemoverClick);
    connect(BtnComprovante, &QPushButton::clicked, this, &TFrmdifCarteira::BtnComprovanteClick);
    // OK has nothing to save: additions and removals were recorded when they were made.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(660, 520);
}

void TFrmdifCarteira::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The opener supplies the difference after construction, so it can be shown only now. Atualiza
    // does not change it; adding or removing sendings affects only the grid total.
    EdtDiferenca->setText(dDiferenca.Texto());
    Atualiza();
}

void TFrmdifCarteira::Atualiza()
{
    TCentavos total;
    TentaCadastro(m_p, [&] {
        // A TDifCaixa is created for each operation from the window's keys, so none is kept
        // between clicks. Rows and total are asked for with the same code, "OS", so that they
        // speak of the same set.
        TDifCaixa dif(m_p, iCodCxa, iCodDiaCxa, sDesCxa);
        m_linhas = dif.Linhas(QStringLiteral("OS"));
        total = dif.TotalGrade(QStringLiteral("OS"));
    });
    // The total comes from TDifCaixa and is not added up from the grid's texts.
    dTotSel = total;
    LblTotSel->setText(dTotSel.Texto());
    // Shrinking the row count deletes the surplus items, and setItem below replaces the remaining
    // ones, so the grid need not be cleared first.
    GrdEnvios->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaDif& l = m_linhas[i];
        GrdEnvios->setItem(i, 0, new QTableWidgetItem(l.data.toString(QStringLiteral("dd/MM/yyyy"))));
        GrdEnvios->setItem(i, 1, new QTableWidgetItem(l.sSolucao));
        GrdEnvios->setItem(i, 2, new QTableWidgetItem(l.iValor.Texto()));
    }
}

void TFrmdifCarteira::BtnAdicionarClick()
{
    // The picker lives on the stack and is gone when this method ends. Its keys must be set before
    // exec, because it reads the sendings when shown.
    TFrmSelEnviosCarteira sel(m_p, this);
    sel.iCodCxa = iCodCxa;
    sel.iCodDiaCxa = iCodDiaCxa;
    // The two AlphaBlend calls form a pair around the modal run; without the second, the effect
    // would stay on after the picker closes.
    m_p.AlphaBlend(this, true);
    sel.exec();
    m_p.AlphaBlend(this, false);
    // The result of exec is not needed: the picker records the marked sendings itself, and after a
    // cancel this simply reads the list again.
    Atualiza();
}

void TFrmdifCarteira::BtnRemoverClick()
{
    // currentRow() is -1 when no cell is current, for instance in an empty grid, so this test must
    // come before m_linhas is indexed.
    const int i = GrdEnvios->currentRow();
    if (i < 0 || i >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum envio selecionado."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o envio selecionado da relação?"), kPergunta))
        return;
    // The row leads to the key of the recorded adjustment, iCodCtrPgtDif, and that key is what
    // gets removed. Row numbers are valid only until the next Atualiza.
    TentaCadastro(m_p, [&] { TDifCaixa(m_p, iCodCxa, iCodDiaCxa, sDesCxa).Remove(m_linhas[i].iCodCtrPgtDif); });
    Atualiza();
}

void TFrmdifCarteira::BtnComprovanteClick()
{
    const int i = GrdEnvios->currentRow();
    if (i < 0 || i >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum envio selecionado."), kAviso);
        return;
    }
    // The receipt covers the selected sending alone, not the grid total: with rows of 80,00 and
    // 45,50 and the second one current, the text states 45,50. Reais() turns the stored cents into
    // the amount to be formatted, so 4550 becomes 45.5. Nothing in the list changes, hence no
    // Atualiza afterwards.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCompDivida"), m_p, this,
                                {{"sTexto", s("Reconheço e pagarei a dívida referente às diferenças em Carteira do caixa no valor de ")
                                                + Texto::FormatFloat(s("R$ #,##0.00"), m_linhas[i].iValor.Reais())}});
}
