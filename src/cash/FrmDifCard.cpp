/*
 * Lets the user settle a shortage in card or cheque receipts: pick the missing ones, state for
 * cards whether each was found, issue debt vouchers and confirm the adjustment. One class serves
 * both kinds: bCheque, fixed at construction, chooses texts and columns, and sTipoPgt tells
 * TDifCaixa which kind to work on. Adding and removing receipts go through dif(), after which
 * Atualiza reads m_linhas back and rebuilds the grid. The caller must set the register, the day
 * and the difference before showing the dialog. On the way out, done() removes what is still
 * pending.
 */
#include "cash/FrmDifCard.h"

#include "cash/FrmSelPgts.h"
#include "core/FormaPagamento.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Registers the class so that it can be opened by its name, as TFrmCompDivida is below, with its
// values set through the Q_PROPERTY names.
REGISTRA_JANELA(TFrmDifCard);

// bCheque sets sTipoPgt here, which takes the place of the card default in the header; m_bCheque
// keeps the choice for the grid and the messages.
TFrmDifCard::TFrmDifCard(TDMPrincipal& principal, QWidget* parent, bool bCheque)
    : QDialog(parent), sTipoPgt(bCheque ? Codigo(TFormaPagamento::Cheque) : Codigo(TFormaPagamento::Cartao)), m_p(principal), m_bCheque(bCheque)
{
    setObjectName(QStringLiteral("FrmDifCard"));
    setWindowTitle(bCheque ? s("DIFERENÇA DE CAIXA - CHEQUE") : s("DIFERENÇA DE CAIXA - CARTÃO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpDif = new QGroupBox(s("DIFERENÇA"), this);
    grpDif->setObjectName(QStringLiteral("GrpDiferenca"));
    auto* ld = new QVBoxLayout(grpDif);
    EdtDiferenca = CriaSomenteLeitura(grpDif, "EdtDiferenca", true);
    ld->addWidget(EdtDiferenca);
    BtnComprovante = cria<QPushButton>(grpDif, "BtnComprovante");
    BtnComprovante->setText(s("Comprovante"));
    ld->addWidget(BtnComprovante);
    topo->addWidget(grpDif);
    auto* grpSol = new QGroupBox(s("SOLUÇÃO ADOTADA"), this);
    grpSol->setObjectName(QStringLiteral("PnlSolucao"));
    auto* ls = new QVBoxLayout(grpSol);
    const QList<const char*> textos =
        bCheque ? QList<const char*>{"Localize os recebimentos cujos cheques não foram encontrados.",
                                     "É possível gerar um comprovante de reconhecimento de dívida para ser assinado pelo responsável "
                                     "para cada recebimento não encontrado.",
                                     "Caso a diferença venha a ser paga, será necessário lançar manualmente um RECEBIMENTO, para "
                                     "normalizar o saldo do CAIXA INTERNO.",
                                     "Ao clicar no botão: AJUSTAR DIFERENÇA",
                                     "-  Os recebimentos em questão serão transformados em DINHEIRO e será gerada uma DESPESA, "
                                     "debitando o CAIXA INTERNO no valor do recebimento."}
                : QList<const char*>{"1 - Localize os recebimentos cujos comprovantes não foram encontrados.",
                                     "2 - Verifique junto à operadora de cartão, se o recebimento existe ou não, e informe na grade: "
                                     "RECEBIMENTOS EM FALTA.",
                                     "É possível gerar um comprovante de reconhecimento de dívida para ser assinado pelo responsável "
                                     "para cada recebimento não encontrado.",
                                     "Caso a diferença venha a ser paga, será necessário lançar manualmente um RECEBIMENTO para "
                                     "normalizar o saldo do CAIXA INTERNO.",
                                     "Ao clicar no botão: AJUSTAR DIFERENÇA",
                                     "Para os recebimentos não localizados junto às operadoras:\n- O recebimento em questão será "
                                     "transformado em dinheiro, e será gerada uma DESPESA debitando o CAIXA INTERNO no valor do "
                                     "recebimento.",
                                     "Para os recebimentos localizados junto às operadoras:\n- Esses constarão nos valores de "
                                     "diferença, porém, sem gerar uma DESPESA."};
    for (const char* t : textos) {
        auto* l = new QLabel(s(t), grpSol);
        l->setWordWrap(true);
        ls->addWidget(l);
    }
    topo->addWidget(grpSol, 1);
    lay->addLayout(topo);

    auto* grpRec = new QGroupBox(s("RECEBIMENTOS EM FALTA"), this);
    grpRec->setObjectName(QStringLiteral("GrpRecebimentos"));
    auto* lr = new QVBoxLayout(grpRec);
    GrdPgts = cria<QTableWidget>(grpRec, "GrdPgts");
    // Cheques get three columns and cards a fourth, "Situação", at index 3; Atualiza puts a combo
    // there under the same condition, so the two must change together.
    QStringList colunas{s("Data"), s("Bom para"), s("Valor")};
    if (!bCheque)
        colunas << s("Situação");
    GrdPgts->setColumnCount(int(colunas.size()));
    GrdPgts->setHorizontalHeaderLabels(colunas);
    GrdPgts->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPgts->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdPgts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdPgts->horizontalHeader()->setStretchLastSection(true);
    lr->addWidget(GrdPgts);
    auto* lb = new QHBoxLayout;
    BtnAdicionar = cria<QPushButton>(grpRec, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar"));
    BtnRemover = cria<QPushButton>(grpRec, "BtnRemover");
    BtnRemover->setText(s("Remover"));
    BtnComprovanteGrade = cria<QPushButton>(grpRec, "BtnComprovanteGrade");
    BtnComprovanteGrade->setText(s("Comprovante"));
    LblTotSel = cria<QLabel>(grpRec, "LblTotSel");
    lb->addWidget(BtnAdicionar);
    lb->addWidget(BtnRemover);
    lb->addWidget(BtnComprovanteGrade);
    lb->addStretch(1);
    lb->addWidget(new QLabel(s("Total na grade:"), grpRec));
    lb->addWidget(LblTotSel);
    lr->addLayout(lb);
    lay->addWidget(grpRec, 1);

    auto* grpObs = new QGroupBox(s("OBSERVAÇÕES"), this);
    auto* lo = new QVBoxLayout(grpObs);
    MemoObs = cria<QPlainTextEdit>(grpObs, "MemoObs");
    MemoObs->setMaximumHeight(60);
    lo->addWidget(MemoObs);
    lay->addWidget(grpObs);
    auto* botoes = new QHBoxLayout;
    BtnAjustar = cria<QPushButton>(this, "BtnAjustar");
    BtnAjustar->setText(bCheque ? s("Ajustar") : s("Ajustar Diferença"));
    botoes->addStretch(1);
    botoes->addWidget(BtnAjustar);
    lay->addLayout(botoes);
    // Keeps Enter from pressing a button that the dialog would otherwise make its default. It has
    // to come after the last button is created, since findChildren sees only those that exist.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmDifCard::BtnAdicionarClick);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmDifCard::BtnRemoverClick);
    connect(BtnComprovanteGrade, &QPushButton::clicked, this, &TFrmDifCard::BtnComprovanteGradeClick);
    connect(BtnComprovante, &QPushButton::clicked, this, &TFrmDifCard::BtnComprovanteClick);
    connect(BtnAjustar, &QPushButton::clicked, this, &TFrmDifCard::BtnAjustarClick);
    resize(820, 700);
}

TDifCaixa TFrmDifCard::dif()
{
    // A new TDifCaixa is made for each use because the codes and the description are plain members
    // that the caller sets after construction; one built in the constructor would hold -1 for both
    // codes.
    return TDifCaixa(m_p, iCodCxa, iCodDiaCxa, sDesCxa);
}

void TFrmDifCard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtDiferenca->setText(dDiferenca.Texto());
    Atualiza();
}

void TFrmDifCard::Atualiza()
{
    TCentavos total;
    TentaCadastro(m_p, [&] {
        // Row i of the grid must stay m_linhas[i]: removal and the voucher find their receipt by
        // the current row, so the grid must not be sorted or filtered apart from the list.
        m_linhas = dif().Linhas(sTipoPgt);
        total = dif().TotalGrade(sTipoPgt);
    });
    dTotSel = total;
    LblTotSel->setText(dTotSel.Texto());
    GrdPgts->setRowCount(int(m_linhas.size()));
    const QString dma = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaDif& l = m_linhas[i];
        GrdPgts->setItem(i, 0, new QTableWidgetItem(l.data.toString(dma)));
        GrdPgts->setItem(i, 1, new QTableWidgetItem(l.bomPara.toString(dma)));
        GrdPgts->setItem(i, 2, new QTableWidgetItem(l.iValor.Texto()));
        if (!m_bCheque) {
            auto* situacao = new QComboBox(GrdPgts);
            situacao->setObjectName(QStringLiteral("CbxSituacao%1").arg(i));
            situacao->addItems({s("Localizado"), s("Perdido")});
            // The text is set before the signal is connected, so filling the grid writes nothing
            // back through MarcaSolucao. Trimming lets a padded value match; a text that matches
            // neither entry leaves the first, "Localizado", showing.
            situacao->setCurrentText(l.sSolucao.trimmed());
            // The code is copied because the combo outlives this loop: the next Atualiza replaces
            // m_linhas, and a captured reference to the row would then dangle.
            const int iCod = l.iCodCtrPgtDif;
            connect(situacao, &QComboBox::currentTextChanged, this,
                    [this, iCod](const QString& t) { TentaCadastro(m_p, [&] { dif().MarcaSolucao(iCod, t); }); });
            GrdPgts->setCellWidget(i, 3, situacao);
        }
    }
}

void TFrmDifCard::BtnAdicionarClick()
{
    TFrmSelPgts sel(m_p, this);
    sel.iCodCxa = iCodCxa;
    sel.iCodDiaCxa = iCodDiaCxa;
    sel.sTipoPgt = sTipoPgt;
    // The dimming must be undone after exec() whichever way the picker closes. Its result code
    // isn't consulted, as an empty sCodPgtsSel already means that there is nothing to add.
    m_p.AlphaBlend(this, true);
    sel.exec();
    m_p.AlphaBlend(this, false);
    const QString codigos = sel.sCodPgtsSel;
    if (!codigos.isEmpty())
        TentaCadastro(m_p, [&] { dif().AdicionaPagamentos(sTipoPgt, codigos); });
    Atualiza();
}

void TFrmDifCard::BtnRemoverClick()
{
    const int i = GrdPgts->currentRow();
    // currentRow() is -1 with no current cell, as in an empty grid, and would index outside
    // m_linhas.
    if (i < 0 || i >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum recebimento selecionado."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(m_bCheque ? s("Deseja remover o recebimento selecionado da relação de recebimentos em falta?")
                                            : s("Deseja remover o recebimeno selecionado da relação de recebimentos em falta?"),
                                  kPergunta))
        return;
    // Removal goes by the record's own code, not by its row; the rows after it move up when
    // Atualiza reloads the list.
    TentaCadastro(m_p, [&] { dif().Remove(m_linhas[i].iCodCtrPgtDif); });
    Atualiza();
}

void TFrmDifCard::BtnComprovanteGradeClick()
{
    const int i = GrdPgts->currentRow();
    if (i < 0 || i >= m_linhas.size()) {
        m_p.Mensagens().Aviso(s("Nenhum recebimento selecionado."), kAviso);
        return;
    }
    // This voucher is for the one selected receipt; BtnComprovanteClick makes it for the whole
    // difference, which can be another amount than the grid's total.
    const QString texto = (m_bCheque ? s("Reconheço e pagarei a dívida referente ao recebimento em cheque no valor de ")
                                     : s("Reconheço e pagarei a dívida referente ao pagamento em cartão no valor de "))
                          + Texto::FormatFloat(s("R$ #,##0.00"), m_linhas[i].iValor.Reais());
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCompDivida"), m_p, this, {{"sTexto", texto}});
}

void TFrmDifCard::BtnComprovanteClick()
{
    // Takes dDiferenca as the caller gave it, whatever receipts are in the grid, so no selection
    // is needed.
    const QString texto = (m_bCheque ? s("Reconheço e pagarei a dívida referente às diferenças em cheque do caixa no valor de ")
                                     : s("Reconheço e pagarei a dívida referente às diferenças em cartão do caixa no valor de "))
                          + Texto::FormatFloat(s("R$ #,##0.00"), dDiferenca.Reais());
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCompDivida"), m_p, this, {{"sTexto", texto}});
}

void TFrmDifCard::BtnAjustarClick()
{
    bool feito = false;
    // The full difference and the remark go along with the kind; feito becomes true only when
    // Ajusta returns true, and otherwise the dialog stays open with its rows.
    TentaCadastro(m_p, [&] { feito = dif().Ajusta(sTipoPgt, dDiferenca, MemoObs->toPlainText()); });
    if (feito)
        accept();
}

// accept(), reject() and the title bar's close button all end in done(), so overriding it covers
// each of these exits. After a successful adjustment the deletion runs too, so Ajusta has to be
// finished with its rows before accept() is called.
void TFrmDifCard::done(int r)
{
    // Rows picked and not confirmed leave no trace.
    TentaCadastro(m_p, [this] { dif().ApagaPendentes(sTipoPgt); });
    QDialog::done(r);
}
