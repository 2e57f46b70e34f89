/*
 * Keeps the free-text application lines of one product or kit, through a main dialog and two
 * helpers it opens modally. Reads and writes of the lines go through TextoAplicacao::TLinhas,
 * built for each operation from the owner flag and the matching code. The main grid is a copy of
 * the stored lines: Carrega refills it after each successful change and after a helper closes.
 * m_iEditada holds the code of the line changed in the grid and not yet saved, 0 when there is
 * none, and estado sets the buttons to suit. One helper splits a pasted text into many lines, the
 * other replaces one line by several.
 */
#include "products/FrmAplicacaoProd.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "products/TextoAplicacao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The main dialog opens the other two by class name given as text, so renaming a class means
// changing the matching string in BtnAjustarClick or BtnAddTextoClick too; the compiler does not
// check those strings.
REGISTRA_JANELA(TFrmAplicacaoProd);
REGISTRA_JANELA(TFrmAddTextoAplicacao);
REGISTRA_JANELA(TFrmAjustaAplicacao);

namespace {

QLineEdit* soLeituraFrmAplicacaoProd(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    return e;
}

} // namespace

// ---- TFrmAplicacaoProd ---------------------------------------------------------------------------

TFrmAplicacaoProd::TFrmAplicacaoProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    // Only widgets and signals are set up here. The owner's code and kind are not known yet, so
    // its data is read at the first showing.
    setObjectName(s("FrmAplicacaoProd"));
    setWindowTitle(s("APLICAÇÃO DO PRODUTO"));
    GrpDono = cria<QGroupBox>(this, "GrpDono");
    GrpDono->setTitle(s("PRODUTO"));
    EdtDono1 = soLeituraFrmAplicacaoProd(GrpDono);
    EdtDono2 = soLeituraFrmAplicacaoProd(GrpDono);
    EdtDono3 = soLeituraFrmAplicacaoProd(GrpDono);
    EdtDono4 = soLeituraFrmAplicacaoProd(GrpDono);
    auto* cab = new QHBoxLayout(GrpDono);
    cab->addWidget(EdtDono1, 3);
    cab->addWidget(EdtDono2, 1);
    cab->addWidget(EdtDono3, 1);
    cab->addWidget(EdtDono4, 0);

    GrdAplicacao = cria<QTableWidget>(this, "GrdAplicacao");
    GrdAplicacao->setColumnCount(1);
    GrdAplicacao->setHorizontalHeaderLabels({s("Descrição")});
    GrdAplicacao->horizontalHeader()->setStretchLastSection(true);
    GrdAplicacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdAplicacao->setSelectionMode(QAbstractItemView::SingleSelection);
    (BtnSalvar = cria<QPushButton>(this, "BtnSalvar"))->setText(s("Salvar"));
    (BtnCancelar = cria<QPushButton>(this, "BtnCancelar"))->setText(s("Cancelar"));
    (BtnApagar = cria<QPushButton>(this, "BtnApagar"))->setText(s("Apagar"));
    auto* botoesLista = new QHBoxLayout;
    for (QPushButton* b : {BtnSalvar, BtnCancelar, BtnApagar})
        botoesLista->addWidget(b);
    botoesLista->addStretch(1);

    auto* grpAdd = new QGroupBox(s("ADICIONAR APLICAÇÃO"), this);
    EdtAplicacao = cria<QLineEdit>(grpAdd, "EdtAplicacao");
    EdtAplicacao->setMaxLength(2000);
    EdtAplicacao->setValidator(new TValidadorMaiusculas(EdtAplicacao));
    EdtAplicacao->setPlaceholderText(s("Digite uma aplicação e tecle enter para adicionar"));
    auto* layAdd = new QVBoxLayout(grpAdd);
    layAdd->addWidget(EdtAplicacao);
    auto* l1 = new QLabel(s("Informe uma aplicação por vez. Exemplo: GOL <enter>, CORSA 2006<enter>,  PALIO<enter> etc."), grpAdd);
    // The text contains <enter>. As plain text it is drawn as written and cannot be taken for a
    // markup tag.
    l1->setTextFormat(Qt::PlainText);
    l1->setWordWrap(true);
    layAdd->addWidget(l1);
    auto* l2 = new QLabel(s("Caso possua a aplicação em um texto já pronto utilize o botão: ADICIONAR TEXTO"), grpAdd);
    l2->setWordWrap(true);
    layAdd->addWidget(l2);

    (BtnAddTexto = cria<QPushButton>(this, "BtnAddTexto"))->setText(s("Adicionar Texto"));
    (BtnApagarTodas = cria<QPushButton>(this, "BtnApagarTodas"))->setText(s("Apagar Todas"));
    (BtnAjustar = cria<QPushButton>(this, "BtnAjustar"))->setText(s("Ajustar selecionada"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnAddTexto, BtnApagarTodas, BtnAjustar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    // Enter in EdtAplicacao adds a line. Were these buttons left auto-default, as they are in a
    // QDialog, the same key could also press one of them.
    for (QPushButton* b : {BtnSalvar, BtnCancelar, BtnApagar, BtnAddTexto, BtnApagarTodas, BtnAjustar})
        b->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpDono);
    lay->addWidget(GrdAplicacao, 1);
    lay->addLayout(botoesLista);
    lay->addWidget(grpAdd);
    lay->addLayout(botoes);
    resize(720, 560);

    connect(EdtAplicacao, &QLineEdit::returnPressed, this, &TFrmAplicacaoProd::EdtAplicacaoReturn);
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAplicacaoProd::BtnCancelarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmAplicacaoProd::BtnApagarClick);
    connect(BtnApagarTodas, &QPushButton::clicked, this, &TFrmAplicacaoProd::BtnApagarTodasClick);
    connect(BtnAjustar, &QPushButton::clicked, this, &TFrmAplicacaoProd::BtnAjustarClick);
    connect(BtnAddTexto, &QPushButton::clicked, this, &TFrmAplicacaoProd::BtnAddTextoClick);
    // Remembers which line the user changed, by its code and not its row. m_carregando keeps the
    // filling done by Carrega from counting as an edit, which would enable Salvar with nothing to
    // save.
    connect(GrdAplicacao, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_carregando || !item)
            return;
        m_iEditada = item->data(Qt::UserRole).toInt();
        estado();
    });
    estado();
}

// Reads the owner's heading and the lines once, at the first showing, when the owner's code is
// set; later show events do nothing more.
void TFrmAplicacaoProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        if (bKIT) {
            setWindowTitle(s("APLICAÇÃO DO KIT"));
            GrpDono->setTitle(s("KIT"));
            EdtDono1->setPlaceholderText(s("Nome do KIT"));
            EdtDono2->setPlaceholderText(s("Observações do KIT"));
            // The kit query returns just a name and a note, so the last two fields have nothing to
            // show.
            EdtDono3->hide();
            EdtDono4->hide();
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_NOM_KIT, CM_OBS_KIT FROM TAB_CAD_KIT WHERE CM_COD_KIT = ?"), {iCodKit});
            if (q.next()) {
                EdtDono1->setText(q.value(0).toString());
                EdtDono2->setText(q.value(1).toString());
            }
        } else {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_UNI_DAD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                        {iCodEst});
            // Columns 0 to 3 of the query go to EdtDono1 to EdtDono4 in that order, so the column
            // order in the SELECT matters.
            if (q.next())
                for (int i = 0; i < 4; ++i)
                    (i == 0 ? EdtDono1 : i == 1 ? EdtDono2 : i == 2 ? EdtDono3 : EdtDono4)->setText(q.value(i).toString());
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Outside the try block because Carrega reports its own errors; the lines are still attempted
    // when the heading could not be read.
    Carrega();
    EdtAplicacao->setFocus();
}

// A click that no child widget takes, such as one on the background, refreshes the grid from the
// database. With an unsaved edit this is skipped, because Carrega would replace the edited text.
void TFrmAplicacaoProd::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    if (!Editando())
        Carrega();
}

// Refills the grid from the database and ends any edit. It is both the refresh after a change and
// the undo behind Cancelar, so a caller that must keep a pending edit must not call it.
void TFrmAplicacaoProd::Carrega()
{
    m_carregando = true;
    // Taken before the rows are cleared, since atual reads the grid itself.
    const int antes = atual();
    GrdAplicacao->setRowCount(0);
    try {
        const QList<TextoAplicacao::TLinha> linhas = TextoAplicacao::TLinhas(m_p, bKIT, bKIT ? iCodKit : iCodEst).Lista();
        GrdAplicacao->setRowCount(int(linhas.size()));
        for (int i = 0; i < linhas.size(); ++i) {
            auto* item = new QTableWidgetItem(linhas[i].sDescricao);
            item->setData(Qt::UserRole, linhas[i].iCodigo);
            GrdAplicacao->setItem(i, 0, item);
            if (linhas[i].iCodigo == antes)
                GrdAplicacao->setCurrentCell(i, 0);
        }
        if (GrdAplicacao->rowCount() > 0 && GrdAplicacao->currentRow() < 0)
            GrdAplicacao->setCurrentCell(0, 0);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Reached after a database error too, so the flag never stays on and later edits are still
    // noticed.
    m_carregando = false;
    m_iEditada = 0;
    estado();
}

// Code of the line in the current row, 0 when there is no row or no item; the callers treat 0 or
// less as nothing selected.
int TFrmAplicacaoProd::atual() const
{
    const QTableWidgetItem* item = GrdAplicacao->currentRow() >= 0 ? GrdAplicacao->item(GrdAplicacao->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Salvar and Cancelar work only during an edit and Apagar only outside one. It has to run after
// each change of m_iEditada, or the buttons show the earlier state.
void TFrmAplicacaoProd::estado()
{
    BtnSalvar->setEnabled(Editando());
    BtnCancelar->setEnabled(Editando());
    BtnApagar->setEnabled(!Editando());
}

// Adds the typed line. Text of spaces alone is not inserted and just leads to a reload.
void TFrmAplicacaoProd::EdtAplicacaoReturn()
{
    if (!EdtAplicacao->text().trimmed().isEmpty()) {
        try {
            const QString recusa = TextoAplicacao::TLinhas(m_p, bKIT, bKIT ? iCodKit : iCodEst).Insere(EdtAplicacao->text());
            // Insere reports a refusal as text and a database failure as an exception. Both paths
            // return before the box is cleared, so the user can correct the entry and press Enter
            // again.
            if (!recusa.isEmpty()) {
                m_p.Mensagens().Aviso(recusa, kAviso);
                return;
            }
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
            return;
        }
        EdtAplicacao->clear();
    }
    Carrega();
}

// Saves the pending edit. The result tells reject whether it may close: true also when there was
// nothing to save, false when the text was refused or the database failed.
bool TFrmAplicacaoProd::BtnSalvarClick()
{
    if (!Editando())
        return true;
    QString texto;
    for (int i = 0; i < GrdAplicacao->rowCount(); ++i)
        if (GrdAplicacao->item(i, 0) && GrdAplicacao->item(i, 0)->data(Qt::UserRole).toInt() == m_iEditada)
            texto = GrdAplicacao->item(i, 0)->text();
    try {
        const QString recusa = TextoAplicacao::TLinhas(m_p, bKIT, bKIT ? iCodKit : iCodEst).Altera(m_iEditada, texto);
        if (!recusa.isEmpty()) {
            m_p.Mensagens().Aviso(recusa, kAviso);
            // No reload on failure: the typed text stays in the grid and m_iEditada keeps its
            // code, so Salvar can be tried again.
            return false;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
        return false;
    }
    Carrega();
    return true;
}

void TFrmAplicacaoProd::BtnCancelarClick()
{
    // Reading the stored lines again overwrites the edited text and sets m_iEditada back to 0,
    // which is the whole undo.
    Carrega();
}

// Deletes the current line after a question. The code is taken before the question, so the line
// confirmed is the line deleted.
void TFrmAplicacaoProd::BtnApagarClick()
{
    IMensagens& msg = m_p.Mensagens();
    const int cod = atual();
    if (cod <= 0) {
        msg.Aviso(s("Nenhuma aplicação selecionada para ser apagada."), kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja remover a aplicação selecionada?"), kPergunta))
        return;
    try {
        TextoAplicacao::TLinhas(m_p, bKIT, bKIT ? iCodKit : iCodEst).Apaga(cod);
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        return;
    }
    msg.Aviso(s("A aplicação foi removida com sucesso."), kAviso);
    // The deleted code no longer matches a row, so the selection falls to the first remaining
    // line.
    Carrega();
}

// Deletes all lines of this owner after a question. An empty grid gets a notice instead, with no
// question asked.
void TFrmAplicacaoProd::BtnApagarTodasClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (GrdAplicacao->rowCount() == 0) {
        msg.Aviso(s("Nenhuma aplicação selecionada para ser apagada."), kAviso);
        return;
    }
    if (!msg.Pergunta(bKIT ? s("Deseja remover TODAS as aplicações desse KIT?") : s("Deseja remover TODAS as aplicações desse produto?"),
                      kPergunta))
        return;
    try {
        TextoAplicacao::TLinhas(m_p, bKIT, bKIT ? iCodKit : iCodEst).ApagaTodas();
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        return;
    }
    // Reloaded before the notice, so the grid behind the message already shows the new state.
    Carrega();
    msg.Aviso(s("As aplicações foram removidas com sucesso."), kAviso);
}

void TFrmAplicacaoProd::BtnAjustarClick()
{
    const int cod = atual();
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma aplicação selecionada para ser ajustada."), kAviso);
        return;
    }
    // The keys are the names used by the dialog being opened, hence bKit there against bKIT here.
    // Both owner codes travel along and the flag decides which one is used.
    Janelas::AbreModal(s("TFrmAjustaAplicacao"), m_p, this,
                       {{"iCodEst", iCodEst}, {"iCodKit", iCodKit}, {"bKit", bKIT}, {"iCodAplic", cod}});
    // Runs whether the helper was confirmed or cancelled; after a cancel it just shows the stored
    // lines again.
    Carrega();
}

void TFrmAplicacaoProd::BtnAddTextoClick()
{
    Janelas::AbreModal(s("TFrmAddTextoAplicacao"), m_p, this, {{"iCodEst", iCodEst}, {"iCodKit", iCodKit}, {"bKit", bKIT}});
    Carrega();
}

// Closing with an unsaved edit first offers to save it. Yes closes only if BtnSalvarClick
// succeeds, so a refused text keeps the dialog open; No closes and drops the edit. The Cancelar
// button does not come here, as it only undoes the edit.
void TFrmAplicacaoProd::reject()
{
    if (Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de aplicações?"), kPergunta)) {
            if (!BtnSalvarClick())
                return;
        }
    }
    QDialog::reject();
}

// ---- TFrmAddTextoAplicacao -----------------------------------------------------------------------

TFrmAddTextoAplicacao::TFrmAddTextoAplicacao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmAddTextoAplicacao"));
    setWindowTitle(s("ADICIONAR TEXTO DE APLICAÇÃO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* grpTrat = new QGroupBox(s("TRATAMENTO"), this);
    (RdbSeparador = cria<QRadioButton>(grpTrat, "RdbSeparador"))->setText(s("Separador"));
    (EdtSeparador = cria<QLineEdit>(grpTrat, "EdtSeparador"))->setText(s(","));
    EdtSeparador->setMaximumWidth(80);
    (RdbLinhas = cria<QRadioButton>(grpTrat, "RdbLinhas"))->setText(s("Linhas ( uma por linha)"));
    // One of the two radio buttons is on from the start, so BtnTratarClick has a rule to split by.
    RdbLinhas->setChecked(true);
    auto* layTrat = new QHBoxLayout(grpTrat);
    layTrat->addWidget(RdbSeparador);
    layTrat->addWidget(EdtSeparador);
    layTrat->addWidget(RdbLinhas);
    layTrat->addStretch(1);

    GrpTexto = cria<QGroupBox>(this, "GrpTexto");
    auto* layTexto = new QVBoxLayout(GrpTexto);
    layTexto->addWidget(new QLabel(s("Adicione o texto da aplicação ( CTRL + C / CTRL + V ) e clique em: TRATAR"), GrpTexto));
    (MemTexto = cria<QPlainTextEdit>(GrpTexto, "MemTexto"))->setLineWrapMode(QPlainTextEdit::NoWrap);
    layTexto->addWidget(MemTexto, 1);
    (BtnTratar = cria<QPushButton>(GrpTexto, "BtnTratar"))->setText(s("Tratar"));
    layTexto->addWidget(BtnTratar, 0, Qt::AlignRight);

    GrpResultado = cria<QGroupBox>(this, "GrpResultado");
    auto* layRes = new QVBoxLayout(GrpResultado);
    layRes->addWidget(new QLabel(s("Aplicações a serem incluídas - cada linha uma aplicação"), GrpResultado));
    (MemResultado = cria<QPlainTextEdit>(GrpResultado, "MemResultado"))->setReadOnly(true);
    layRes->addWidget(MemResultado, 1);
    (BtnAdicionar = cria<QPushButton>(GrpResultado, "BtnAdicionar"))->setText(s("Adicionar"));
    (BtnCancelar = cria<QPushButton>(GrpResultado, "BtnCancelar"))->setText(s("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnAdicionar);
    botoes->addWidget(BtnCancelar);
    layRes->addLayout(botoes);
    // The dialog works in two steps. The result group stays hidden until BtnTratarClick has
    // something to show, and BtnCancelarClick hides it again.
    GrpResultado->hide();
    for (QPushButton* b : {BtnTratar, BtnAdicionar, BtnCancelar})
        b->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpTrat);
    lay->addWidget(GrpTexto, 1);
    lay->addWidget(GrpResultado, 1);
    resize(640, 560);
    m_p.LigaStorage(this, {{s("EdtSeparador"), s("tedit"), s("Text")},
                           {s("RdbSeparador"), s("tradiobutton"), s("Checked")},
                           {s("RdbLinhas"), s("tradiobutton"), s("Checked")}});
    connect(BtnTratar, &QPushButton::clicked, this, &TFrmAddTextoAplicacao::BtnTratarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAddTextoAplicacao::BtnCancelarClick);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmAddTextoAplicacao::BtnAdicionarClick);
}

// First step: splits the pasted text and shows the pieces one per line for checking. Nothing is
// stored yet. An empty separator is refused only when splitting by separator is chosen.
void TFrmAddTextoAplicacao::BtnTratarClick()
{
    if (RdbSeparador->isChecked() && EdtSeparador->text().isEmpty()) {
        m_p.Mensagens().Aviso(s("Quando a opção separador está marcada. É necessário informar o caracter ou caracteres separadores."),
                              kAviso);
        return;
    }
    MemResultado->clear();
    MemResultado->setPlainText(TextoAplicacao::Separa(MemTexto->toPlainText(), RdbLinhas->isChecked(), EdtSeparador->text())
                                   .join(QLatin1Char('\n')));
    // The source text is locked while its result is on view, because BtnAdicionarClick reads
    // MemTexto again and not the preview.
    GrpTexto->setEnabled(false);
    GrpResultado->show();
    m_p.Mensagens().Aviso(s("Verifique o resultado do tratamento. Caso esteja correto clique no botão ADICIONAR para cadastrar as aplicações."),
                          kAviso);
}

// Goes back to the first step with the pasted text still in place; it does not close the dialog.
void TFrmAddTextoAplicacao::BtnCancelarClick()
{
    GrpTexto->setEnabled(true);
    GrpResultado->hide();
}

void TFrmAddTextoAplicacao::BtnAdicionarClick()
{
    // The pieces as the result showed them: the same text split again by the same rule.
    const QStringList pecas = TextoAplicacao::Separa(MemTexto->toPlainText(), RdbLinhas->isChecked(), EdtSeparador->text());
    // A database error leaves the dialog open with its text, and only a successful insertion
    // reaches accept.
    try {
        TextoAplicacao::TLinhas(m_p, bKit, bKit ? iCodKit : iCodEst).InsereVarias(pecas);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
        return;
    }
    accept();
}

// ---- TFrmAjustaAplicacao -------------------------------------------------------------------------

TFrmAjustaAplicacao::TFrmAjustaAplicacao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmAjustaAplicacao"));
    setWindowTitle(s("AJUSTAR APLICAÇÃO"));
    MemAplicacao = cria<QPlainTextEdit>(this, "MemAplicacao");
    (BtnConfirmar = cria<QPushButton>(this, "BtnConfirmar"))->setText(s("Confirmar"));
    (BtnCancelar = cria<QPushButton>(this, "BtnCancelar"))->setText(s("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    // Each line of this box becomes an application of its own in BtnConfirmarClick.
    lay->addWidget(new QLabel(s("Separe as aplicações, uma por linha."), this));
    lay->addWidget(MemAplicacao, 1);
    lay->addLayout(botoes);
    resize(520, 400);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmAjustaAplicacao::BtnConfirmarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the line to be split, once: a second load on a later show event would overwrite what the
// user has already typed.
void TFrmAjustaAplicacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    try {
        QString t = TextoAplicacao::TLinhas(m_p, bKit, bKit ? iCodKit : iCodEst).Texto(iCodAplic);
        // The pair has to be replaced before the single carriage return. A, CR, LF, B becomes A,
        // LF, B; in the other order the CR would turn into a second LF and leave an empty line
        // between them.
        t.replace(s("\r\n"), s("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        MemAplicacao->setPlainText(t);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

// Replaces the one stored line by the lines in the box, after a question. If loading failed and
// the box is still empty, the check below stops before anything is written.
void TFrmAjustaAplicacao::BtnConfirmarClick()
{
    if (!m_p.Mensagens().Pergunta(s("A aplicação atual será substituída pelas linhas definidas. Deseja continuar?"), kPergunta))
        return;
    const QString texto = MemAplicacao->toPlainText();
    if (texto.isEmpty())
        return; // no line at all: nothing to put in its place
    try {
        // Each line break separates two pieces: GOL, break, CORSA gives two, and a break at the
        // very end adds an empty last piece. The pieces are passed on as they are, without
        // trimming here.
        TextoAplicacao::TLinhas(m_p, bKit, bKit ? iCodKit : iCodEst).Ajusta(iCodAplic, texto.split(QLatin1Char('\n')));
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
        // The dialog stays open after a failure, so the division typed by the user is kept for
        // another try.
        return;
    }
    accept();
}
