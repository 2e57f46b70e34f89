/*
 * Shows the bank slip settings one row at a time in a form built from three column tables, and
 * saves, deletes, marks as default and tries out those rows. m_campos ties each column to its
 * widget: mostra writes a row into the widgets and Linha reads them back into a row. iAtual is the
 * shown row's index in linhas, or -1 for a new one, and m_mostrada is what Linha gave right after
 * the last display, so comparing the two tells whether anything was edited. The rules for saving
 * and for the test slips are left to m_logica, and recarrega reads the rows again after a change.
 */
#include "slips/FrmConfigBLT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "layouts/boleto/Boleto.h"
#include "slips/FrmDMGeraBoleto.h"
#include "ui/Controles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigBLT);

namespace slips_frm_config {

// One field of the form. The constructor turns it into a combo when opcoes is not null and into a
// line edit otherwise, and the column name becomes the key in m_campos, through which loading and
// saving find the widget.
struct TCampoCfg {
    const char* coluna;
    const char* rotulo;
    // For a line edit a positive width becomes the maximum length typed; a combo ignores it.
    int largura;            // the column's width, 0 for a number
    const char* opcoes;     // a list: "shown=stored|..."
};

// The order here is the order of the rows on screen. A column added to a table is shown and read
// back without further code, but a numeric one must also be listed in numero or Linha stores it as
// text.
const TCampoCfg kConfiguracao[] = {
    {"CM_NOM_CFG", "Nome da configuração ( Sistema ZAVOR )", 30, nullptr},
    {"CM_ESP_CIE", "Espécie Doc.", 2, nullptr},
    {"CM_ACE_ITE", "Aceite", 1, "sim=S|não=N"},
    {"CM_NUM_CRT", "Nº Carteira", 3, nullptr},
    {"CM_TIP_JUR", "Tipo juros/dia", 1, "Valor=V|Percentual=P"},
    {"CM_JUR_OS", "Juros ao dia", 0, nullptr},
    {"CM_PER_JUR", "% juros ao dia", 0, nullptr},
    {"CM_MUL_TA", "% Multa", 0, nullptr},
    {"CM_QTD_DIAS_MORA", "Dias p/multa", 0, nullptr},
    {"CM_COD_INS1", "Cód. Instrução 1", 5, nullptr},
    {"CM_COD_INS2", "Cód. Instrução 2", 5, nullptr},
    {"CM_LOCAL_PGT", "Local de Pagamento", 150, nullptr},
    {"CM_BLT_REG", "Com Registro", 1, "Não=N|Sim=S"},
    {"CM_NUM_REMESSA", "Nº da Remessa", 0, nullptr},
    {"CM_DIAS_PROTESTO", "Dias p/ protesto", 0, nullptr},
    {"CM_CNAB", "CNAB", 3, "240=240|400=400"},
    {"CM_FORMATO_REM", "Formato do Nome do arquivo de remessa", 100, nullptr},
};
// CM_COD_BCO and CM_COD_BCO_CTA have a non-null opcoes only to become combos; the constructor
// fills them from Boletos::kBancos and from TAB_CAD_BCO. Each check digit must come right after
// its number, because it is placed in the row of the field before it.
const TCampoCfg kBancarios[] = {
    {"CM_COD_BCO", "Cód. Banco", 3, ""},
    {"CM_AGC_BCO", "Agência", 10, nullptr},
    {"CM_DIG_AGC", "Dígito", 5, nullptr},
    {"CM_CTA_COR", "Conta Corrente", 10, nullptr},
    {"CM_DIG_CTA", "Dígito", 5, nullptr},
    {"CM_COD_CED", "Código Cedente:", 20, nullptr},
    {"CM_COD_TRANS", "Código Trans.:", 20, nullptr},
    {"CM_NUM_CONV", "Convênio e", 15, nullptr},
    {"CM_MODALIDADE", "Modalidade (apenas p/ BB)", 10, nullptr},
    {"CM_COD_BCO_CTA", "Creditar Banco/Conta ( Banco conta dentro do programa)", 0, ""},
};
const TCampoCfg kCedente[] = {
    {"CM_RAZ_SOC", "Razão social", 100, nullptr},
    {"CM_CNPJ", "CNPJ - CPF", 30, nullptr},
    {"CM_END", "Endereço", 100, nullptr},
    {"CM_NUM_END", "Nº", 10, nullptr},
    {"CM_BAI", "Bairro", 50, nullptr},
    {"CM_CID", "Cidade", 50, nullptr},
    {"CM_UF", "UF", 2,
     "AC=AC|AL=AL|AM=AM|AP=AP|BA=BA|CE=CE|DF=DF|ES=ES|GO=GO|MA=MA|MG=MG|MS=MS|MT=MT|PA=PA|PB=PB|PE=PE|PI=PI|PR=PR|RJ=RJ|"
     "RN=RN|RO=RO|RR=RR|RS=RS|SC=SC|SE=SE|SP=SP|TO=TO|EX=EX"},
    {"CM_CEP", "CEP", 10, nullptr},
};

// Tells the columns that Linha stores as numbers. CM_COD_BCO_CTA is among them although it is a
// combo, and both Linha and mostra give it a case of its own.
bool numero(const QString& c)
{
    return c == QStringLiteral("CM_JUR_OS") || c == QStringLiteral("CM_PER_JUR") || c == QStringLiteral("CM_MUL_TA") ||
           c == QStringLiteral("CM_QTD_DIAS_MORA") || c == QStringLiteral("CM_NUM_REMESSA") || c == QStringLiteral("CM_DIAS_PROTESTO") ||
           c == QStringLiteral("CM_COD_BCO_CTA");
}

} // namespace slips_frm_config

// Builds the three groups, then the buttons and shortcuts, and loads the rows last: displaying a
// row needs every field, both interest labels and BtnPadrao to exist already.
TFrmConfigBLT::TFrmConfigBLT(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmConfigBLT"));
    setWindowTitle(s("CONFIGURAÇÕES DE BOLETO"));
    auto* raiz = new QVBoxLayout(this);

    // Builds one group box from a table. It is generic in campos because the three arrays differ
    // in length and so in type.
    const auto grupo = [this](const QString& titulo, const auto& campos, QWidget* extra = nullptr) {
        auto* g = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(g);
        for (const slips_frm_config::TCampoCfg& c : campos) {
            const QString col = QString::fromLatin1(c.coluna);
            QWidget* w = nullptr;
            if (c.opcoes) {
                auto* cb = cria<QComboBox>(g, c.coluna);
                if (col == QStringLiteral("CM_COD_BCO")) {
                    for (const Boletos::TBancoLista& b : Boletos::kBancos)
                        cb->addItem(s(b.texto), s(b.codigo));
                } else if (col == QStringLiteral("CM_COD_BCO_CTA")) {
                    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO "
                                                                              "ORDER BY CM_COD_BCO"));
                    // The blank first entry means no account. Linha reads it as 0, and DefineTexto
                    // falls back to it when 0 matches no account, so an unset account survives a
                    // load and a save.
                    cb->addItem(QString(), QVariant());
                    while (q.next())
                        cb->addItem(q.value(1).toString().trimmed(), q.value(0));
                } else {
                    // Without a blank entry a row that has no state would fall back to the first
                    // one, AC, and be saved with it.
                    if (col == QStringLiteral("CM_UF"))
                        cb->addItem(QString(), QString());
                    // Splits "sim=S|não=N" into the entries "sim" with data "S" and "não" with
                    // data "N"; the user sees the first part and the row stores the second.
                    for (const QString& par : s(c.opcoes).split(QLatin1Char('|')))
                        cb->addItem(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
                }
                // Connected only after the items are in: the first item added to an empty combo
                // changes its current index, and TrocaJuros would then run before the interest
                // fields are in m_campos. CM_TIP_JUR comes before both of them in its table.
                if (col != QStringLiteral("CM_COD_BCO_CTA"))
                    connect(cb, &QComboBox::currentIndexChanged, this, &TFrmConfigBLT::TrocaJuros);
                w = cb;
            } else {
                auto* e = cria<QLineEdit>(g, c.coluna);
                if (c.largura > 0)
                    e->setMaxLength(c.largura);
                w = e;
            }
            m_campos.insert(col, w);
            auto* rotulo = new QLabel(s(c.rotulo), g);
            // The two interest labels are kept because TrocaJuros hides each together with its
            // field.
            if (col == QStringLiteral("CM_JUR_OS"))
                LblJuros = rotulo;
            if (col == QStringLiteral("CM_PER_JUR"))
                LblPerJuros = rotulo;
            if (col == QStringLiteral("CM_COD_CED"))
                rotulo->setToolTip(s("<Santander, Caixa, Bradesco, Sicoob e SiCred>"));
            if (col == QStringLiteral("CM_COD_TRANS"))
                rotulo->setToolTip(s("<APENAS para Santander>"));
            // a check digit, the house number and the state stand beside the field before them
            static const QStringList aoLado = {QStringLiteral("CM_DIG_AGC"), QStringLiteral("CM_DIG_CTA"),
                                               QStringLiteral("CM_NUM_END"), QStringLiteral("CM_UF")};
            // Puts this field in the previous row instead of a new one. For CM_DIG_AGC the
            // "Agência" row ends up holding a box with the branch number, the label "Dígito" and
            // the digit, the two inputs sharing the width 3 to 1.
            if (aoLado.contains(col) && f->rowCount() > 0) {
                QLayoutItem* anterior = f->itemAt(f->rowCount() - 1, QFormLayout::FieldRole);
                auto* caixa = new QWidget(g);
                auto* h = new QHBoxLayout(caixa);
                h->setContentsMargins(0, 0, 0, 0);
                QWidget* campoAnterior = anterior ? anterior->widget() : nullptr;
                if (campoAnterior) {
                    // The earlier widget has to leave the form's cell first: a QFormLayout does
                    // not accept a widget in a cell that is still occupied.
                    f->removeWidget(campoAnterior);
                    h->addWidget(campoAnterior, 3);
                }
                h->addWidget(rotulo);
                h->addWidget(w, 1);
                f->setWidget(f->rowCount() - 1, QFormLayout::FieldRole, caixa);
                continue;
            }
            f->addRow(rotulo, w);
        }
        if (extra)
            f->addRow(extra);
        return g;
    };
    auto* colunas = new QHBoxLayout;
    colunas->addWidget(grupo(s("DADOS DA CONFIGURAÇÃO"), slips_frm_config::kConfiguracao));
    auto* direita = new QVBoxLayout;
    direita->addWidget(grupo(s("  DADOS BANCÁRIOS  "), slips_frm_config::kBancarios));
    direita->addWidget(grupo(s("  DADOS DO CEDENTE  "), slips_frm_config::kCedente));
    auto* info = new QGroupBox(s("  INFORMAÇÕES  "), this);
    auto* li = new QVBoxLayout(info);
    auto* texto = new QLabel(s("Entre em contato com seu gerente para preencher os campos dessa configuração.\n"
                               "A ZAVOR Informática, não se responsabiliza por perdas decorrentes do preenchimento incorreto "
                               "dessas informações.\n\nQuando um boleto é pago, o banco gera um arquivo de retorno, o programa "
                               "utilizara esse arquivo para marcar como quitado os boletos emitidos."),
                             info);
    texto->setWordWrap(true);
    li->addWidget(texto);
    direita->addWidget(info);
    colunas->addLayout(direita);
    raiz->addLayout(colunas);

    auto* botoes = new QGridLayout;
    const auto botao = [this](const char* nome, const QString& txt) {
        auto* b = cria<QPushButton>(this, nome);
        b->setText(txt);
        // In a QDialog push buttons are auto-default, so Enter typed in a field could press one of
        // them.
        b->setAutoDefault(false);
        return b;
    };
    BtnPrimeiro = botao("BtnPrimeiro", s("Primeiro"));
    BtnAnterior = botao("BtnAnterior", s("Anterior"));
    BtnProximo = botao("BtnProximo", s("Próximo"));
    BtnUltimo = botao("BtnUltimo", s("Último"));
    BtnNovo = botao("BtnNovo", s("Novo"));
    BtnSalvar = botao("BtnSalvar", s("Salvar"));
    BtnCancel = botao("BtnCancel", s("Cancel"));
    BtnApagar = botao("BtnApagar", s("Apagar"));
    BtnPadrao = botao("BtnPadrao", s("Definir como padrão"));
    BtnAjuda = botao("BtnAjuda", s("Ajuda"));
    BtnComoFicara = botao("BtnComoFicara", s("Como ficará"));
    BtnTeste = botao("BtnTeste", s("Gerar um boleto de Teste"));
    BtnMassaCaixa = botao("BtnMassaCaixa", s("Massa de teste para CAIXA ECONÔMICA"));
    const QList<QPushButton*> todos{BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo,       BtnSalvar,   BtnCancel,
                                    BtnApagar,   BtnPadrao,   BtnAjuda,   BtnComoFicara, BtnTeste, BtnMassaCaixa};
    // Six buttons to a row: index 5 (BtnSalvar) ends the first row, index 6 (BtnCancel) starts the
    // second, and index 12 (BtnMassaCaixa) stands alone in the third.
    for (int i = 0; i < todos.size(); ++i)
        botoes->addWidget(todos[i], i / 6, i % 6);
    raiz->addLayout(botoes);

    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmConfigBLT::BtnPrimeiroClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmConfigBLT::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmConfigBLT::BtnProximoClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmConfigBLT::BtnUltimoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmConfigBLT::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigBLT::BtnSalvarClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmConfigBLT::BtnCancelClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmConfigBLT::BtnApagarClick);
    connect(BtnPadrao, &QPushButton::clicked, this, &TFrmConfigBLT::BtnPadraoClick);
    connect(BtnAjuda, &QPushButton::clicked, this, &TFrmConfigBLT::BtnAjudaClick);
    connect(BtnComoFicara, &QPushButton::clicked, this, &TFrmConfigBLT::BtnComoFicaraClick);
    connect(BtnTeste, &QPushButton::clicked, this, &TFrmConfigBLT::BtnTesteClick);
    connect(BtnMassaCaixa, &QPushButton::clicked, this, &TFrmConfigBLT::BtnMassaCaixaClick);
    const struct {
        Qt::Key k;
        void (TFrmConfigBLT::*f)();
    } teclas[] = {{Qt::Key_F2, &TFrmConfigBLT::BtnPrimeiroClick}, {Qt::Key_F3, &TFrmConfigBLT::BtnAnteriorClick},
                  {Qt::Key_F4, &TFrmConfigBLT::BtnProximoClick},  {Qt::Key_F5, &TFrmConfigBLT::BtnUltimoClick},
                  {Qt::Key_F6, &TFrmConfigBLT::BtnNovoClick},     {Qt::Key_F8, &TFrmConfigBLT::BtnCancelClick}};
    for (const auto& t : teclas)
        connect(new QShortcut(QKeySequence(t.k), this), &QShortcut::activated, this, t.f);
    // F7 is outside the table because BtnSalvarClick returns bool and the table holds pointers to
    // void methods.
    connect(new QShortcut(QKeySequence(Qt::Key_F7), this), &QShortcut::activated, this, [this] { BtnSalvarClick(); });
    resize(1000, 700);
    recarrega(-1);
}

TFrmConfigBLT::~TFrmConfigBLT() = default;

// Puts a stored value into the column's widget, whichever kind it is; a column without a widget is
// ignored.
void TFrmConfigBLT::DefineTexto(const QString& col, const QString& v)
{
    QWidget* w = m_campos.value(col);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(v);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        int i = cb->findData(v);
        // The account entries carry the code as the database returned it, which may not compare
        // equal to text, so the code is looked up again as a number.
        if (i < 0 && col == QStringLiteral("CM_COD_BCO_CTA"))
            i = cb->findData(v.toInt());
        // A value not in the list selects the first entry: blank for the state and the account,
        // otherwise the first option, such as "240" for CM_CNAB.
        cb->setCurrentIndex(i < 0 ? 0 : i);
    }
}

// The row as the form shows it now. Its result is used both for saving and for detecting edits, so
// any normalisation added here affects both.
Boletos::TLinha TFrmConfigBLT::Linha() const
{
    // Starting from the stored row keeps the columns that have no field, such as CM_COD_CFG, which
    // identifies it. The range check also covers the moment after the last row is deleted, when
    // iAtual still holds the old index and linhas is empty.
    Boletos::TLinha l = iAtual >= 0 && iAtual < linhas.size() ? linhas[iAtual] : Boletos::TLinha();
    // Hidden fields are read too, so switching the interest type does not drop the value of the
    // other kind.
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        QVariant v;
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            v = e->text();
        else if (auto* cb = qobject_cast<QComboBox*>(it.value()))
            v = cb->currentData();
        // Numbers are stored as numbers and five of the text columns in upper case, so retyping
        // the same company name in small letters does not count as an edit.
        if (slips_frm_config::numero(it.key()))
            v = it.key() == QStringLiteral("CM_COD_BCO_CTA") ? QVariant(v.toInt()) : QVariant(Texto::StrToFloat(v.toString()));
        else if (it.key() == QStringLiteral("CM_NOM_CFG") || it.key() == QStringLiteral("CM_ESP_CIE") ||
                 it.key() == QStringLiteral("CM_RAZ_SOC") || it.key() == QStringLiteral("CM_COD_CED") ||
                 it.key() == QStringLiteral("CM_COD_TRANS"))
            v = v.toString().toUpper();
        l.insert(it.key(), v);
    }
    // CM_PADRAO has no field; a row that arrives without it is taken as not the default.
    if (!l.contains(QStringLiteral("CM_PADRAO")))
        l.insert(QStringLiteral("CM_PADRAO"), QStringLiteral("N"));
    return l;
}

// Fills the form from a row and takes the new reference for detecting edits. Callers set iAtual
// beforehand, because Linha, called at the end, builds on linhas[iAtual].
void TFrmConfigBLT::mostra(const Boletos::TLinha& l)
{
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const QVariant v = l.value(it.key());
        QString t = v.toString().trimmed();
        // Day counts and the remittance number are shown whole and the other numbers with two
        // decimals: 5 in CM_DIAS_PROTESTO gives "5", while 2 in CM_MUL_TA is formatted with
        // "#0.00".
        if (slips_frm_config::numero(it.key()) && it.key() != QStringLiteral("CM_COD_BCO_CTA"))
            t = it.key().contains(QStringLiteral("DIAS")) || it.key() == QStringLiteral("CM_NUM_REMESSA")
                    ? QString::number(v.toInt())
                    : Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
        DefineTexto(it.key(), t);
    }
    // The row that is already the default has no need of the button.
    BtnPadrao->setVisible(Boletos::Texto(l, "CM_PADRAO") != QStringLiteral("S"));
    // Called explicitly because the combo sends no signal when the new row has the same interest
    // type as the one before it.
    TrocaJuros();
    // Taken from the widgets and not from l: formatting, upper case and combo fallbacks may change
    // a value, and comparing with the raw row would report edits nobody made.
    m_mostrada = Linha();
}

// Reads the rows again and shows the one with code iCod. A code not found, such as -1, gives the
// first row, and an empty table opens a new row.
void TFrmConfigBLT::recarrega(int iCod)
{
    linhas = Boletos::Configuracoes(m_p);
    iAtual = linhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].value(QStringLiteral("CM_COD_CFG")).toInt() == iCod)
            iAtual = i;
    if (iAtual < 0)
        BtnNovoClick();
    else
        mostra(linhas[iAtual]);
}

// Shows the interest field that fits the type chosen: the percentage for "P", the amount for
// anything else. Other combos call it too, without effect, since it reads only CM_TIP_JUR.
void TFrmConfigBLT::TrocaJuros()
{
    auto* cb = qobject_cast<QComboBox*>(m_campos.value(QStringLiteral("CM_TIP_JUR")));
    const bool bValor = !cb || cb->currentData().toString() != QStringLiteral("P");
    m_campos.value(QStringLiteral("CM_JUR_OS"))->setVisible(bValor);
    LblJuros->setVisible(bValor);
    m_campos.value(QStringLiteral("CM_PER_JUR"))->setVisible(!bValor);
    LblPerJuros->setVisible(!bValor);
}

// In these four the index is moved inside the argument, so it already points at the new row when
// mostra runs. At either end, or with no rows, nothing happens; on a new row (-1) only first and
// last lead back to the saved ones.
void TFrmConfigBLT::BtnPrimeiroClick() { if (!linhas.isEmpty()) mostra(linhas[iAtual = 0]); }
void TFrmConfigBLT::BtnAnteriorClick() { if (iAtual > 0) mostra(linhas[--iAtual]); }
void TFrmConfigBLT::BtnProximoClick() { if (iAtual >= 0 && iAtual + 1 < linhas.size()) mostra(linhas[++iAtual]); }
void TFrmConfigBLT::BtnUltimoClick() { if (!linhas.isEmpty()) mostra(linhas[iAtual = int(linhas.size()) - 1]); }

void TFrmConfigBLT::BtnNovoClick()
{
    // Must come before mostra: otherwise Linha would start from the row shown before, and the new
    // one would inherit its CM_COD_CFG.
    iAtual = -1;
    mostra(m_logica.Novo());
    m_mostrada.clear(); // a new row counts as changed: its defaults are unsaved
}

// Returns whether the row was saved, which BtnPadraoClick and closeEvent rely on before going on.
// A negative code from Salva is a refusal, and campo then names the column to focus.
bool TFrmConfigBLT::BtnSalvarClick()
{
    Boletos::TLinha l = Linha();
    QString campo;
    const int iCod = m_logica.Salva(l, campo);
    if (iCod < 0) {
        if (QWidget* w = m_campos.value(campo))
            w->setFocus();
        return false;
    }
    // Reloading by code leaves iAtual on the saved row, also for a new one, and renews m_mostrada,
    // so the form counts as unchanged.
    recarrega(iCod);
    return true;
}

// Drops the edits by showing the stored row again. A new row gives way to the first saved one, or
// stays on screen when there is none.
void TFrmConfigBLT::BtnCancelClick()
{
    if (iAtual >= 0)
        mostra(linhas[iAtual]);
    else if (!linhas.isEmpty())
        BtnPrimeiroClick();
}

// Deletes the saved row shown; a new row has nothing stored to delete.
void TFrmConfigBLT::BtnApagarClick()
{
    if (iAtual < 0)
        return;
    if (!m_logica.Apaga(linhas[iAtual].value(QStringLiteral("CM_COD_CFG")).toInt()))
        return;
    // The list is read here and not left to recarrega, which would open a new row at once when it
    // is empty; the user is asked first and may leave the window instead.
    linhas = Boletos::Configuracoes(m_p);
    if (linhas.isEmpty()) {
        if (m_p.Mensagens().Pergunta(s("Para continuar nessa janela é necessário criar uma configuração. Criar agora?"), kPergunta))
            BtnNovoClick();
        else
            reject();
        return;
    }
    recarrega(-1);
}

// The default mark goes to a stored row by its code, so a new or edited row has to be saved first.
// Declining, or a refused save, ends it with no mark changed.
void TFrmConfigBLT::BtnPadraoClick()
{
    if (iAtual < 0 || Linha() != m_mostrada) {
        if (!m_p.Mensagens().Pergunta(s("É necessário salvar as alterações na configuração antes de defini-la como padrão.\n"
                                        "Deseja salvar as alterações?"),
                                      kPergunta) ||
            !BtnSalvarClick())
            return;
    }
    // Read after the save on purpose: for a new row iAtual was -1 until BtnSalvarClick reloaded
    // the list.
    const int iCod = linhas[iAtual].value(QStringLiteral("CM_COD_CFG")).toInt();
    if (m_logica.DefinePadrao(iCod))
        recarrega(iCod);
}

void TFrmConfigBLT::BtnAjudaClick() { m_p.Mensagens().Informacao(m_logica.Ajuda(), kInformacao); }
void TFrmConfigBLT::BtnComoFicaraClick() { m_p.Mensagens().Informacao(m_logica.ComoFicara(Linha()), kInformacao); }

// A non-empty sTeste is returned at once, without opening the dialog. An empty result means the
// user cancelled.
QString TFrmConfigBLT::caminho(const QString& sFiltro, const QString& sProposto, const QString& sTeste)
{
    if (!sTeste.isEmpty())
        return sTeste;
    return QFileDialog::getSaveFileName(this, QString(), sProposto, sFiltro);
}

// Issues one test slip from the stored settings, which is why a new or edited row is turned away
// first.
void TFrmConfigBLT::BtnTesteClick()
{
    if (linhas.isEmpty()) {
        m_p.Mensagens().Aviso(s("É necessário criar uma configuração de BOLETO antes de gerar a REMESSA."), kAviso);
        return;
    }
    if (iAtual < 0 || Linha() != m_mostrada) {
        m_p.Mensagens().Aviso(s("Salve as alterações antes de prosseguir."), kAviso);
        return;
    }
    const Boletos::TLinha cfg = linhas[iAtual];
    // A fresh object for each run, so nothing of an earlier test stays in it. The member owns it,
    // and salvaTeste only lends its pointer to the PDF generator.
    m_boleto = std::make_unique<TDUDuRozide>();
    if (!m_logica.BoletoTeste(cfg, *m_boleto))
        return;
    salvaTeste(cfg, s("Selecione onde irá salvar o PDF contendo o boletos de teste."),
               s("Selecione onde irá salvar o arquivo de remessa contendo o boleto de teste."));
}

void TFrmConfigBLT::BtnMassaCaixaClick()
{
    if (linhas.isEmpty()) {
        m_p.Mensagens().Aviso(s("É necessário criar uma configuração de BOLETO antes de gerar a REMESSA."), kAviso);
        return;
    }
    const Boletos::TLinha cfg = Linha(); // as shown, saved or not
    m_boleto = std::make_unique<TDUDuRozide>();
    // Draws numbers through sorteio when it is set, which makes the result repeatable; otherwise
    // bounded(99) gives 0 to 98.
    if (!m_logica.MassaTesteCaixa(cfg, *m_boleto, [this] { return sorteio ? sorteio() : int(QRandomGenerator::global()->bounded(99)); }))
        return;
    salvaTeste(cfg, s("Selecione onde irá salvar o PDF contendo os boletos da massa de teste."),
               s("Selecione onde irá salvar o arquivo de remessa contendo os boletos da massa de teste."));
}

// Offers the PDF and then the remittance of the slips in m_boleto, which the caller must have
// filled. The two are independent: cancelling or failing the first still leads to the second.
void TFrmConfigBLT::salvaTeste(const Boletos::TLinha& cfg, const QString& sAvisoPdf, const QString& sAvisoRemessa)
{
    m_p.Mensagens().Informacao(sAvisoPdf, kInformacao);
    const QString pdf = caminho(s("Documento *.pdf (*.pdf)"), QStringLiteral("TESTE_BOLETO"), sCaminhoPDF);
    if (!pdf.isEmpty()) {
        TFrmDMGeraBoleto m(m_p);
        m.DadosBoleto = m_boleto.get();
        QString erro;
        // Generation can fail by returning false or by throwing; both end in a message, so the
        // remittance step is still reached.
        try {
            if (m.GerarPDF(pdf, erro))
                m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso."), kInformacao);
            else
                m_p.Mensagens().Informacao(s("Falha ao gerar o arquivo.") + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro),
                                           kInformacao);
        } catch (const std::exception& e) {
            m_p.Mensagens().Informacao(s("Falha ao gerar o arquivo.\n") + QString::fromStdString(e.what()), kInformacao);
        }
    }
    m_p.Mensagens().Informacao(sAvisoRemessa, kInformacao);
    const QString rem = caminho(s("Arquivo texto *.txt (*.txt)"), m_logica.NomeRemessaTeste(cfg), sCaminhoRemessa);
    if (!rem.isEmpty())
        m_logica.RemessaTeste(cfg, *m_boleto, rem);
}

// Asks about unsaved edits before closing. Answering no closes without saving, while a yes whose
// save is refused keeps the window open with the field to correct. A new row asks even if
// untouched, since its m_mostrada is empty.
void TFrmConfigBLT::closeEvent(QCloseEvent* e)
{
    if (Linha() != m_mostrada) {
        if (m_p.Mensagens().Pergunta(s("As alterações no cadastro de configurações não foram salvas. Deseja salvar as alterações?"),
                                     kPergunta) &&
            !BtnSalvarClick()) {
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}
