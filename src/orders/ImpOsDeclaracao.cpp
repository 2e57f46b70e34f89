/*
 * Lets the user edit the declaration text of one document kind, stored in a single row of
 * TAB_CAD_DECLARACAO. sTipo must be set before the first show, because that is when the row is
 * read, into both the editor and m_original. Typing or inserting a placeholder turns the editing
 * state on; saving or cancelling turns it off, and m_original holds the text that a cancel brings
 * back. Every setPlainText made by the code itself runs with m_carregando raised, so that
 * textChanged does not take it for the user's typing.
 */
#include "orders/ImpOsDeclaracao.h"

#include "database/Sql.h"
#include "orders/ImpOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadDeclaracao);

namespace {
constexpr int kMaxDeclaracao = 500;
}

TFrmCadDeclaracao::TFrmCadDeclaracao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCadDeclaracao"));
    auto* lay = new QVBoxLayout(this);
    lblTexto = new QLabel(s("Texto da declaração"), this);
    lblTexto->setObjectName(s("lblTexto"));
    lay->addWidget(lblTexto);
    DbRichDeclaracao = new QPlainTextEdit(this);
    DbRichDeclaracao->setObjectName(s("DbRichDeclaracao"));
    lay->addWidget(DbRichDeclaracao, 1);

    GrpVariaveis = new QGroupBox(s("INCLUIR VARIÁVEL"), this);
    GrpVariaveis->setObjectName(s("GrpVariaveis"));
    auto* grade = new QGridLayout(GrpVariaveis);
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, GrpVariaveis);
        b->setObjectName(s(nome));
        // With auto-default off, Enter pressed in the dialog does not insert one of these
        // placeholders.
        b->setAutoDefault(false);
        return b;
    };
    BtnNome = botao("BtnNome", s("Nome do Representante"));
    BtnCpf = botao("BtnCpf", s("CPF do Representante"));
    BtnData = botao("BtnData", s("Data"));
    BtnDataHora = botao("BtnDataHora", s("Data/Hora"));
    BtnNumero = botao("BtnNumero", s("Número da OS"));
    grade->addWidget(BtnNome, 0, 0);
    grade->addWidget(BtnCpf, 0, 1);
    grade->addWidget(BtnData, 1, 0);
    grade->addWidget(BtnDataHora, 1, 1);
    grade->addWidget(BtnNumero, 2, 0, 1, 2);
    lay->addWidget(GrpVariaveis);

    auto* botoes = new QHBoxLayout;
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(s("BtnSalvar"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(s("BtnCancelar"));
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);

    connect(BtnNome, &QPushButton::clicked, this, [this] { AddVariavel(s("[NOME]")); });
    connect(BtnCpf, &QPushButton::clicked, this, [this] { AddVariavel(s("[CPF]")); });
    connect(BtnData, &QPushButton::clicked, this, [this] { AddVariavel(s("[DATA]")); });
    connect(BtnDataHora, &QPushButton::clicked, this, [this] { AddVariavel(s("[DATA/HORA]")); });
    connect(BtnNumero, &QPushButton::clicked, this, [this] { AddVariavel(s("[NUMERO]")); });
    connect(DbRichDeclaracao, &QPlainTextEdit::textChanged, this, [this] {
        if (m_carregando)
            return;
        // The column holds 500 characters: what goes past is not taken.
        const QString t = DbRichDeclaracao->toPlainText();
        // setPlainText emits textChanged again, so the flag is raised around the cut. The caret
        // goes to the end because replacing the text would otherwise leave it at the start.
        if (t.size() > kMaxDeclaracao) {
            m_carregando = true;
            DbRichDeclaracao->setPlainText(t.left(kMaxDeclaracao));
            DbRichDeclaracao->moveCursor(QTextCursor::End);
            m_carregando = false;
        }
        defineEdicao(true);
    });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] {
        if (salva())
            accept();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        cancela();
        reject();
    });
    defineEdicao(false);
    resize(600, 380);
    m_p.LigaPrevineFormHide(this);
}

void TFrmCadDeclaracao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A later show, for instance after being hidden, must not reload the row over text still being
    // edited.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmCadDeclaracao::FormShow()
{
    // Only "OS" gives the service order wording; any other kind is shown as a budget.
    const bool bOs = sTipo == s("OS");
    setWindowTitle(bOs ? s("DECLARAÇÃO ADICIONAL - OS") : s("DECLARAÇÃO ADICIONAL - ORÇAMENTO"));
    BtnNumero->setText(bOs ? s("Número da OS") : s("Número do Orçamento"));
    // With no row for the kind the value is null and the editor opens empty; salva then refuses,
    // since it only updates.
    m_original = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_TEXTO FROM TAB_CAD_DECLARACAO WHERE CM_TIP_DECLARACAO = ?"), {sTipo})
                     .toString();
    m_carregando = true;
    DbRichDeclaracao->setPlainText(m_original);
    m_carregando = false;
    defineEdicao(false);
}

void TFrmCadDeclaracao::AddVariavel(const QString& sVariavel)
{
    QTextCursor c = DbRichDeclaracao->textCursor();
    // With text selected the placeholder goes in front of the selection, which is kept rather than
    // replaced.
    const int pos = c.selectionStart();
    // The limit cuts the end of the whole text, not the placeholder: "[CPF]" put at position 0 of
    // 498 characters makes 503, and the last 3 are dropped.
    const QString novo = ImpOs::InsereVariavel(DbRichDeclaracao->toPlainText(), pos, sVariavel).left(kMaxDeclaracao);
    m_carregando = true;
    DbRichDeclaracao->setPlainText(novo);
    c = DbRichDeclaracao->textCursor();
    // The caret lands just after the placeholder, but never past the cut text: from 498, "[CPF]"
    // would give 503 and is held at 500.
    c.setPosition(qMin<int>(pos + int(sVariavel.size()), int(novo.size())));
    DbRichDeclaracao->setTextCursor(c);
    m_carregando = false;
    defineEdicao(true);
}

void TFrmCadDeclaracao::defineEdicao(bool b)
{
    m_editando = b;
    BtnSalvar->setEnabled(b);
    BtnCancelar->setEnabled(b);
}

bool TFrmCadDeclaracao::salva()
{
    // Placeholders are brought to upper case before storing, since PreencheDeclaracao replaces no
    // other form.
    const QString sTexto = ImpOs::NormalizaDeclaracao(DbRichDeclaracao->toPlainText()).left(kMaxDeclaracao);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = ? WHERE CM_TIP_DECLARACAO = ?"),
                                {sTexto, sTipo});
    // No row matched the kind: nothing is stored, and the text stays in editing so the user does
    // not lose it.
    if (q.numRowsAffected() < 1) {
        m_p.Mensagens().Aviso(s("Não há declaração cadastrada para este tipo de documento."));
        return false;
    }
    // From here on a cancel returns to the text just stored, which is also shown as normalized.
    m_original = sTexto;
    m_carregando = true;
    DbRichDeclaracao->setPlainText(sTexto);
    m_carregando = false;
    defineEdicao(false);
    return true;
}

void TFrmCadDeclaracao::cancela()
{
    m_carregando = true;
    DbRichDeclaracao->setPlainText(m_original);
    m_carregando = false;
    defineEdicao(false);
}

void TFrmCadDeclaracao::closeEvent(QCloseEvent* e)
{
    // Closing with changes asks first. A "Yes" whose save fails keeps the window open; a "No" puts
    // the stored text back before closing.
    if (m_editando) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações na declaração?"), s("Pergunta"))) {
            if (!salva()) {
                e->ignore();
                return;
            }
        } else
            cancela();
    }
    QDialog::closeEvent(e);
}
