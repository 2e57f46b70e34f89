// The register's bindings, how it shows the record, its window events and the actions of its
// buttons and menus. What an action does to the data is TCadProd's.
#include "products/FrmNovoCadProd.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "products/AbaFiscalProd.h"
#include "products/AcoesLadoCadProd.h"
#include "products/PainelFotoProd.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Links the window's controls to columns of the product record and carries out the window's
// commands. An edit travels from a control's signal through Cadastro.DefineCampo into the record,
// and mostraRegistro brings the record back to the controls with m_mostrando raised, so their
// handlers ignore that return. Prices take another path: the event filter notes the value at
// focus-in and hands the new one to saiPreco at focus-out. The navigation buttons settle the rows
// typed in the panels first, and aposAbrir reloads panels, fields and buttons once the record has
// moved. m_satelite, m_perguntando and m_fechando tell the activation and focus handlers when a
// change of focus is the window's own doing.
const QString kFormFrmNovoCadProdAcoes = QStringLiteral("FrmNovoCadProd");
const QString kTabelaFrmNovoCadProd = QStringLiteral("TAB_CAD_PROD");
const char* const kSemProdutoFrmNovoCadProdAcoes = "Cadastre um produto antes de utilizar essa função.";
const char* const kInativo = "Esse produto está INATIVO. Para utilizar essa função você deve ativar esse produto "
                             "desmarcando a opção PRODUTO INATIVO.";

// The list with a blank first entry (nothing chosen): the name as the item's text, the code as
// its data.
void enche(QComboBox* cmb, const QList<TItemCadProd>& itens)
{
    // Clearing and refilling move the current index several times; with the signals blocked no
    // listener takes those steps for a choice.
    const QSignalBlocker bloqueio(cmb);
    // Read before clear(), which drops the choice together with the items.
    const QVariant atual = cmb->currentData();
    cmb->clear();
    // Its data is an invalid QVariant, which ligaLista writes as a null column. It also makes
    // count() at least 1, which is why eventFilter treats count() <= 1 as an empty list.
    cmb->addItem(QString(), QVariant());
    for (const TItemCadProd& i : itens)
        cmb->addItem(i.sTexto, i.codigo);
    // The choice is found again by code, not by position: a code that was at position 3 and now
    // sits at 4 stays chosen. A code that has left the list gives -1 and falls back to the blank
    // entry.
    const int pos = atual.isValid() ? cmb->findData(atual) : 0;
    cmb->setCurrentIndex(pos < 0 ? 0 : pos);
}

void escolheFrmNovoCadProdAcoes(QComboBox* cmb, const QVariant& codigo)
{
    // Selecting here only displays the record's value, so it must not look like a choice of the
    // user. A code that is not in the list shows the blank entry while the record keeps its own
    // value.
    const QSignalBlocker bloqueio(cmb);
    int pos = 0;
    if (!codigo.isNull() && codigo.isValid()) {
        pos = cmb->findData(codigo);
        // Second search with the code as an integer, for a value whose type does not compare equal
        // to the items' data: the text "12" is looked up again as 12.
        if (pos < 0)
            pos = cmb->findData(codigo.toInt());
    }
    cmb->setCurrentIndex(pos < 0 ? 0 : pos);
}

QString formata(const QVariant& v, int iCasas, bool bMilhares)
{
    // A null column shows an empty box, so "no value" stays distinct from a stored zero.
    return v.isNull() ? QString() : TEditValor::Formata(v.toDouble(), iCasas, bMilhares);
}

} // namespace

// ---- bindings ----------------------------------------------------------------------------------

void TFrmNovoCadProd::ligaControles()
{
    // Each bind call also enters its control in m_campos, from which mostraRegistro fills the
    // window and focaCampo finds the control to focus. A column left out of that map has to be
    // shown by a line of its own in mostraRegistro, as CM_DESTINACAO is.
    ligaTexto(DbEdtDescricao, "CM_DES_PROD");
    ligaTexto(DbEdtApelido, "CM_APL_PROD");
    ligaTexto(DbEdtLocEst, "CM_LOC_EST");
    ligaTexto(DbEdtCodOrg, "CM_COD_ORG");
    ligaTexto(DbEdtCodAut, "CM_COD_AUT");
    ligaTexto(DbEdtCodFor, "CM_COD_FOR");
    ligaTexto(DbEdtCodBar, "CM_COD_BAR");
    // Index 0 is column CM_COD_PROD1 and index 5 is CM_COD_PROD6. The temporary byte array lives
    // until the call ends, which is enough because ligaTexto makes its own QString of the name.
    for (int i = 0; i < 6; ++i)
        ligaTexto(DbEdtCodProd[i], QByteArray("CM_COD_PROD" + QByteArray::number(i + 1)).constData());
    ligaNumero(DbEdtPeso, "CM_PESO");
    ligaNumero(DbEdtMinEst, "CM_MIN_EST");
    ligaNumero(DbEdtMaxEst, "CM_MAX_EST");
    // The five stock counters get the event filter and an entry in m_campos but no edit handler,
    // so they are displayed and nothing here writes them to the record. The filter answers clicks
    // and printable keys with a message.
    for (TEditValor* e : {DbEdtQtdEst, wwDBEdit3, DbEdtQtdDsp, DbEdtEntEst, DbEdtSaiEst})
        e->installEventFilter(this);
    m_campos.insert(QStringLiteral("CM_QTD_EST"), DbEdtQtdEst);
    m_campos.insert(QStringLiteral("CM_QTD_RSV"), wwDBEdit3);
    m_campos.insert(QStringLiteral("CM_QTD_DSP"), DbEdtQtdDsp);
    m_campos.insert(QStringLiteral("CM_ENT_EST"), DbEdtEntEst);
    m_campos.insert(QStringLiteral("CM_SAI_EST"), DbEdtSaiEst);
    ligaLista(CmbProducao, "CM_IPPT");
    ligaLista(DbLookCmbFab, "CM_COD_FAB");
    ligaLista(DbLookCmbGrupo, "CM_COD_GRP");
    ligaLista(DbLookCmbSubGrp, "CM_COD_SUB");
    m_campos.insert(QStringLiteral("CM_UNI_DAD"), cmbBoxUnidades);
    LimitaPelaColuna(cmbBoxUnidades->lineEdit(), m_p.DBAUTO(), kTabelaFrmNovoCadProd, QStringLiteral("CM_UNI_DAD"));
    // The unit box is editable and needs two handlers: textEdited reports what is typed, while a
    // pick from the list arrives through activated.
    connect(cmbBoxUnidades->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_mostrando)
            return;
        // A refused value is undone by showing the record again, which still holds the last
        // accepted one.
        if (!Cadastro.DefineCampo(QStringLiteral("CM_UNI_DAD"), t))
            mostraRegistro();
        atualizaBotoes();
    });
    connect(cmbBoxUnidades, &QComboBox::activated, this, [this](int i) {
        if (m_mostrando)
            return;
        if (!Cadastro.DefineCampo(QStringLiteral("CM_UNI_DAD"), cmbBoxUnidades->itemText(i)))
            mostraRegistro();
        atualizaBotoes();
    });
    m_campos.insert(QStringLiteral("CM_LMB_REV"), DbEdtLembrete);
    connect(DbEdtLembrete, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_mostrando)
            return;
        bool ok = false;
        const int dias = t.trimmed().toInt(&ok);
        // Text that is not a whole number, the empty box included, is stored as a null integer:
        // "30" gives 30, "3x" gives null.
        if (!Cadastro.DefineCampo(QStringLiteral("CM_LMB_REV"), ok ? QVariant(dias) : QVariant(QMetaType::fromType<int>())))
            mostraRegistro();
        atualizaBotoes();
    });
    m_campos.insert(QStringLiteral("CM_OBS"), DbRichObs);
    // The column's width is read once, when the controls are bound, and captured by the handler
    // below.
    const int obsMaximo = Colunas::Caracteres(m_p.DBAUTO(), kTabelaFrmNovoCadProd, QStringLiteral("CM_OBS"));
    // Unlike QLineEdit::textEdited, textChanged also fires when the program sets the text. Without
    // the m_mostrando test, showing a product would write its observations back to the record and
    // could leave it pending.
    connect(DbRichObs, &QPlainTextEdit::textChanged, this, [this, obsMaximo] {
        if (m_mostrando)
            return;
        QString t = DbRichObs->toPlainText();
        // What the column keeps (255 characters when it cannot be read).
        const int maximo = obsMaximo > 0 ? obsMaximo : 255;
        if (t.size() > maximo) {
            t.truncate(maximo);
            // setPlainText fires this same handler again; the flag makes that inner call return at
            // once, so the shortened text is written a single time below. With a limit of 255, a
            // paste that makes 300 characters keeps the first 255.
            m_mostrando = true;
            DbRichObs->setPlainText(t);
            m_mostrando = false;
        }
        if (!Cadastro.DefineCampo(QStringLiteral("CM_OBS"), t))
            mostraRegistro();
        atualizaBotoes();
    });

    // Prices get no handler for typing: a value reaches the record when the box loses the focus,
    // through eventFilter and saiPreco. The text passed here is the notice shown when the box is
    // clicked while Cadastro.bAltValor is false.
    ligaPreco(Dbedtvalcmpr, "CM_VAL_CMP", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Compra));
    ligaPreco(DbEdtPorCmp, "CM_ACR_CMP", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::AcrescimoCompra));
    ligaPreco(DbEdtCusto, "CM_VAL_CUST", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Custo));
    ligaPreco(Dbedtporclcr, "CM_POR_LCR", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Lucro));
    ligaPreco(Dbedtvalvnd, "CM_VAL_VND", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Venda));
    ligaPreco(DbEdtDescVnd, "CM_DES_VRJ", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Desconto));
    ligaPreco(DbEdtVarejo, "CM_VAL_VRJ", TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Venda2));

    // Leaving a codes field repeats at once the uniqueness test of one code.
    const struct {
        QLineEdit* campo;
        const char* coluna;
    } repetidos[] = {{DbEdtCodAut, "CM_COD_AUT"}, {DbEdtCodProd[1], "CM_COD_AUT"}, {DbEdtCodFor, "CM_COD_FOR"},
                     {DbEdtCodProd[2], "CM_COD_FOR"}, {DbEdtCodProd[4], "CM_COD_FOR"}, {DbEdtCodEst, "CM_COD_BAR"},
                     {DbEdtCodBar, "CM_COD_BAR"}, {DbEdtCodProd[3], "CM_COD_BAR"}, {DbEdtCodProd[5], "CM_COD_BAR"},
                     {DbEdtDestinacao, "CM_COD_BAR"}};
    // Each pair names the box being left and the column whose kept value is tested, which need not
    // be the box's own column.
    for (const auto& r : repetidos) {
        const QString col = QString::fromLatin1(r.coluna);
        QLineEdit* campo = r.campo;
        connect(campo, &QLineEdit::editingFinished, this, [this, campo, col] {
            // A box that no longer has the focus is tested only while its modified flag is set, so
            // tabbing through untouched codes asks nothing. Clearing the flag below keeps the same
            // edit from being tested again.
            if (m_mostrando || m_fechando || (!campo->hasFocus() && !campo->isModified()))
                return;
            campo->setModified(false);
            // The focus goes back only after the event loop has finished the focus change in
            // progress; set directly, it could be overridden by that change. Using campo as the
            // timer's context drops the call if the box is destroyed first.
            if (Cadastro.CodigoRepetido(col, Cadastro.Texto(col)))
                QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
        });
    }

    connect(btnfirst, &QPushButton::clicked, this, &TFrmNovoCadProd::btnfirstClick);
    connect(BtnLast, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnLastClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmNovoCadProd::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmNovoCadProd::btnNextClick);
    connect(BtnInsert, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnInsertClick);
    connect(ProdutoparaVENDA1, &QAction::triggered, this, &TFrmNovoCadProd::ProdutoparaVENDA1Click);
    connect(ProdutoparaINSUMO1, &QAction::triggered, this, &TFrmNovoCadProd::ProdutoparaINSUMO1Click);
    connect(BtnPost, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnPostClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnCancelClick);
    connect(btnrefresh, &QPushButton::clicked, this, &TFrmNovoCadProd::btnrefreshClick);
    connect(ChkInativo, &QCheckBox::clicked, this, &TFrmNovoCadProd::ChkInativoClick);
    connect(Image1, &QToolButton::clicked, this, &TFrmNovoCadProd::Image1Click);
    connect(Image2, &QToolButton::clicked, this, &TFrmNovoCadProd::Image2Click);
    connect(ImgVarejo, &QToolButton::clicked, this, &TFrmNovoCadProd::ImgVarejoClick);
    connect(ImgVarejo2, &QToolButton::clicked, this, &TFrmNovoCadProd::ImgVarejoClick);
    connect(BtnMarkup, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnMarkupClick);
    connect(ImgLocProd, &QPushButton::clicked, this, &TFrmNovoCadProd::ImgLocProdClick);
    connect(BtnDuplicar, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnDuplicarClick);
    connect(ComoprodutoparaVENDA1, &QAction::triggered, this, &TFrmNovoCadProd::ComoprodutoparaVENDA1Click);
    connect(ComoprodutoparaINSUMO1, &QAction::triggered, this, &TFrmNovoCadProd::ComoprodutoparaINSUMO1Click);
    connect(BtnExcluirProd, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnExcluirProdClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmNovoCadProd::BitBtn1Click);
    connect(Btnentrsai, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnentrsaiClick);
    connect(btn3, &QPushButton::clicked, this, &TFrmNovoCadProd::btn3Click);
    connect(BtnAddFab, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnAddFabClick);
    connect(BtnAddGrupo, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnAddGrupoClick);
    connect(BtnaddSubGrp, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnaddSubGrpClick);
    connect(btnCadUnidades, &QPushButton::clicked, this, &TFrmNovoCadProd::btnCadUnidadesClick);
    connect(BtnLocInt, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnLocIntClick);
    connect(BtnLimpa, &QPushButton::clicked, this, &TFrmNovoCadProd::BtnLimpaClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmNovoCadProd::BitBtn4Click);
    connect(AlterarAutomatica1, &QAction::triggered, this, &TFrmNovoCadProd::AlterarAutomatica1Click);
    connect(AlterarManual1, &QAction::triggered, this, &TFrmNovoCadProd::AlterarManual1Click);
    // Must stay after ligaLista(DbLookCmbGrupo) above. Qt runs slots in the order they were
    // connected, so the new group is already in the record when DbLookCmbGrupoCloseUp reads it to
    // load the subgroups.
    connect(DbLookCmbGrupo, &QComboBox::activated, this, &TFrmNovoCadProd::DbLookCmbGrupoCloseUp);
    connect(PgCadProd, &QTabWidget::currentChanged, this, &TFrmNovoCadProd::PgCadProdChange);
    // currentChanged stays silent when the tab clicked is already the current one; tabBarClicked
    // fires then too, so a click on the first tab moves the focus to the quick search in either
    // case.
    connect(PgCadProd, &QTabWidget::tabBarClicked, this, [this](int i) {
        if (i == abaGeral)
            focaBusca();
    });
    // The filter reloads the manufacturer and subgroup lists when they get the focus, opens the
    // group register from an empty group or subgroup list, and explains a click on the location
    // box.
    for (QWidget* w : std::initializer_list<QWidget*>{DbLookCmbFab, DbLookCmbGrupo, DbLookCmbSubGrp, DbEdtLocal})
        w->installEventFilter(this);
    ligaSped();
}

void TFrmNovoCadProd::ligaTexto(QLineEdit* edit, const char* coluna)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, edit);
    // A box takes at most what its column keeps.
    LimitaPelaColuna(edit, m_p.DBAUTO(), kTabelaFrmNovoCadProd, col, edit->maxLength());
    connect(edit, &QLineEdit::textEdited, this, [this, edit, col](const QString& texto) {
        if (m_mostrando)
            return;
        // mostraRegistro puts the kept text back and refreshes the buttons itself, hence the early
        // return.
        if (!Cadastro.DefineCampo(col, texto)) {
            mostraRegistro();
            return;
        }
        // The box shows what is kept (capitals).
        const QString normal = Cadastro.Texto(col);
        if (normal != texto) {
            // setText sends the cursor to the end, so its position is put back. Typing x after AB
            // in ABCD gives ABxCD, kept as ABXCD, and the cursor stays at 3. setText does not emit
            // textEdited, so this handler is not entered again.
            const int pos = edit->cursorPosition();
            edit->setText(normal);
            edit->setCursorPosition(pos);
        }
        atualizaBotoes();
    });
}

void TFrmNovoCadProd::ligaNumero(TEditValor* edit, const char* coluna)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, edit);
    connect(edit, &QLineEdit::textEdited, this, [this, col](const QString& texto) {
        if (m_mostrando)
            return;
        double v = 0;
        // The record keeps the last number that could be read until the text converts again.
        if (!TEditValor::Converte(texto, v))
            return; // still being typed
        // An emptied box is stored as a typed null, not as zero, and formata later shows that null
        // as an empty box again.
        const QVariant valor = texto.trimmed().isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(v);
        if (!Cadastro.DefineCampo(col, valor))
            mostraRegistro();
        atualizaBotoes();
    });
}

void TFrmNovoCadProd::ligaLista(QComboBox* lista, const char* coluna)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, lista);
    connect(lista, &QComboBox::activated, this, [this, lista, col](int i) {
        if (m_mostrando)
            return;
        // The blank first entry carries no valid data, so choosing it clears the column.
        const QVariant dado = lista->itemData(i);
        if (!Cadastro.DefineCampo(col, dado.isValid() ? dado : QVariant()))
            mostraRegistro();
        atualizaBotoes();
    });
}

void TFrmNovoCadProd::ligaPreco(TEditValor* edit, const char* coluna, const QString& sSemPermissao)
{
    const QString col = QString::fromLatin1(coluna);
    m_campos.insert(col, edit);
    // The maps are keyed by QObject pointer because that is what eventFilter receives. Only
    // TEditValor controls may be entered here: eventFilter and aplicaPermissoes cast the keys to
    // that type without a check.
    m_precos.insert(edit, col);
    m_avisoPreco.insert(edit, sSemPermissao);
    edit->installEventFilter(this);
}

// ---- showing the record ------------------------------------------------------------------------

void TFrmNovoCadProd::mostraRegistro()
{
    // Brings the whole window in line with the record. It may be called at any moment, also to
    // undo an edit the record refused, because it changes nothing in the record's columns.
    m_mostrando = true;
    // Lowers the flag however the function ends; left raised, the edit handlers would ignore all
    // further typing.
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    const bool tem = Cadastro.TemProduto();
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const QVariant v = Cadastro.Valor(it.key());
        // TEditValor is itself a QLineEdit, so it has to be tested first; in the next branch a
        // number would appear as plain toString() text without its decimals.
        if (auto* n = qobject_cast<TEditValor*>(it.value())) {
            // These four boxes are formatted without the thousands separator. The weight has three
            // decimals and the other numbers two: 1234.5 is grouped in Dbedtvalvnd but not in
            // DbEdtVarejo.
            const bool porcento = n == DbEdtPorCmp || n == Dbedtporclcr || n == DbEdtDescVnd || n == DbEdtVarejo;
            const QString t = n == DbEdtPeso ? formata(v, 3, false) : formata(v, 2, !porcento);
            // The text is set only when it differs, because setText moves the cursor and drops the
            // undo history; a refresh leaves a box that is already right untouched.
            if (n->text() != t)
                n->setText(t);
        } else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            const QString t = v.toString();
            if (e->text() != t)
                e->setText(t);
        } else if (auto* c = qobject_cast<QComboBox*>(it.value())) {
            // The unit is kept as text, not as a code, so the record's unit is shown even when the
            // list does not contain it.
            if (c == cmbBoxUnidades) {
                if (c->currentText() != v.toString())
                    c->setEditText(v.toString());
            } else {
                escolheFrmNovoCadProdAcoes(c, v);
            }
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) {
            if (m->toPlainText() != v.toString())
                m->setPlainText(v.toString());
        }
    }
    // A product without a key yet shows an empty code instead of 0.
    DbEdtCodEst->setText(Cadastro.Codigo() > 0 ? QString::number(Cadastro.Codigo()) : QString());
    DbEdtDestinacao->setText(Cadastro.Texto(QStringLiteral("CM_DESTINACAO")));
    ChkInativo->setChecked(tem && Cadastro.Inativo());
    mostraSped();
    DbEdtLocal->setText(Cadastro.NomeLocal());
    const QString fabricante = Cadastro.Fabricante();
    for (const TCabecalhoProduto& c : Cabecalhos) {
        c.descricao->setText(Cadastro.Texto(QStringLiteral("CM_DES_PROD")));
        c.codLoja->setText(Cadastro.Texto(QStringLiteral("CM_COD_AUT")));
        c.codFabricante->setText(Cadastro.Texto(QStringLiteral("CM_COD_FOR")));
        c.unidade->setText(Cadastro.Texto(QStringLiteral("CM_UNI_DAD")));
        c.fabricante->setText(fabricante);
    }
    // Runs after the loop on purpose. m_campos is a hash with no fixed order, so the subgroup may
    // have been looked up in the list of the previous group; when the group differs,
    // aplicaSubgrupo reloads the list and selects the record's subgroup again.
    aplicaSubgrupo();
    aplicaPermissoes();
    atualizaBotoes();
}

void TFrmNovoCadProd::aposAbrir()
{
    // The common last step after the record has moved, been saved or been cancelled: the panels
    // load the lists of the code now open, then the fields and buttons follow. Calling only
    // mostraRegistro after a move would leave the lists on the previous product.
    const int codigo = Cadastro.Codigo();
    carregaPaineis(codigo);
    mostraRegistro();
    // The side actions are told last, once the window shows the product, and only if they have
    // been created.
    if (AcoesLado)
        AcoesLado->ProdutoAberto();
}

void TFrmNovoCadProd::atualizaBotoes()
{
    // The buttons form two exclusive sets: moving, new and refresh while browsing, save and cancel
    // while something is pending. The F keys obey the same state, since keyPressEvent tests the
    // button before acting.
    const bool navegando = Cadastro.Navegando();
    btnfirst->setEnabled(navegando && Cadastro.Botoes.bPrimeiro);
    btnPrior->setEnabled(navegando && Cadastro.Botoes.bAnterior);
    btnNext->setEnabled(navegando && Cadastro.Botoes.bProximo);
    BtnLast->setEnabled(navegando && Cadastro.Botoes.bUltimo);
    BtnInsert->setEnabled(navegando);
    btnrefresh->setEnabled(navegando);
    BtnPost->setEnabled(!navegando);
    BtnCancel->setEnabled(!navegando);
}

void TFrmNovoCadProd::aplicaPermissoes()
{
    // The permission makes the boxes read-only, not disabled, so they still receive the click that
    // eventFilter answers with the notice. The cast relies on ligaPreco being what fills m_precos.
    for (auto it = m_precos.cbegin(); it != m_precos.cend(); ++it)
        static_cast<TEditValor*>(it.key())->setReadOnly(!Cadastro.bAltValor);
    for (QWidget* w : std::as_const(m_grupoCompra))
        w->setVisible(Cadastro.bMostraCompra);
}

void TFrmNovoCadProd::aplicaModoLocal()
{
    // Both modes share the same place: the automatic one shows the location's name with its picker
    // and eraser, the manual one the free text bound to CM_LOC_EST.
    const bool automatico = Cadastro.LocalAutomatico();
    DbEdtLocal->setVisible(automatico);
    BtnLocInt->setVisible(automatico);
    BtnLimpa->setVisible(automatico);
    DbEdtLocEst->setVisible(!automatico);
}

void TFrmNovoCadProd::aplicaSubgrupo()
{
    // Without a group the subgroup field gives way to its placeholder.
    const bool mostra = Cadastro.MostraSubgrupo();
    // The list remembers in its "grupo" property which group it was loaded for. Going from a
    // product of group 3 to one of group 5 reloads it; going on to another product of group 5 does
    // not.
    if (mostra && DbLookCmbSubGrp->property("grupo") != Cadastro.Valor(QStringLiteral("CM_COD_GRP")))
        carregaSubgrupos();
    DbLookCmbSubGrp->setVisible(mostra);
    EdtRequerGrupo->setVisible(!mostra);
}

void TFrmNovoCadProd::carregaFabricantes()
{
    // enche keeps what was chosen in the box, then the record's own code is selected over it, so
    // the record wins if the two differ.
    enche(DbLookCmbFab, Cadastro.Fabricantes());
    escolheFrmNovoCadProdAcoes(DbLookCmbFab, Cadastro.Valor(QStringLiteral("CM_COD_FAB")));
}

void TFrmNovoCadProd::carregaGrupos()
{
    enche(DbLookCmbGrupo, Cadastro.Grupos());
    escolheFrmNovoCadProdAcoes(DbLookCmbGrupo, Cadastro.Valor(QStringLiteral("CM_COD_GRP")));
}

void TFrmNovoCadProd::carregaSubgrupos()
{
    const QVariant grupo = Cadastro.Valor(QStringLiteral("CM_COD_GRP"));
    // Without a group the list is left with just its blank entry and no subgroups are asked for.
    enche(DbLookCmbSubGrp, grupo.isNull() ? QList<TItemCadProd>{} : Cadastro.Subgrupos(grupo));
    // Noted after filling, so that aplicaSubgrupo does not load the same list a second time.
    DbLookCmbSubGrp->setProperty("grupo", grupo);
    escolheFrmNovoCadProdAcoes(DbLookCmbSubGrp, Cadastro.Valor(QStringLiteral("CM_COD_SUB")));
}

void TFrmNovoCadProd::carregaUnidades()
{
    const QSignalBlocker bloqueio(cmbBoxUnidades);
    // Refilling an editable box replaces its text, so what was shown or typed is taken first and
    // put back at the end, even if it matches no unit in the list.
    const QString atual = cmbBoxUnidades->currentText();
    cmbBoxUnidades->clear();
    cmbBoxUnidades->addItems(Cadastro.Unidades());
    cmbBoxUnidades->setEditText(atual);
}

// ---- focus -------------------------------------------------------------------------------------

void TFrmNovoCadProd::focoDaAba()
{
    // So that a value still being typed (a price's chain) reaches the record.
    if (PgCadProd->currentIndex() == abaGeral && DbEdtDescricao->isVisible())
        DbEdtDescricao->setFocus();
    else if (PgCadProd->currentIndex() == abaFiscal && AbaFiscal->DbEdtNCM->isVisible())
        AbaFiscal->DbEdtNCM->setFocus();
    else if (PgCadProd->currentIndex() == abaSped && DbEdtAlqIcmsSped->isVisible())
        DbEdtAlqIcmsSped->setFocus();
}

void TFrmNovoCadProd::focaCampo(const QString& coluna)
{
    // The tab named by the record comes before the one implied by the column. With neither a known
    // tab nor a column the current tab stays.
    if (Cadastro.sAbaFoco == QLatin1String("SPED && SINTEGRA"))
        PgCadProd->setCurrentIndex(abaSped);
    else if (Cadastro.sAbaFoco == QLatin1String("FISCAL"))
        PgCadProd->setCurrentIndex(abaFiscal);
    else if (!coluna.isEmpty())
        PgCadProd->setCurrentIndex(abaGeral);
    // An unknown column gives a null pointer; the tab has then been changed but no control is
    // focused.
    QWidget* w = m_campos.value(coluna);
    if (!w)
        return;
    // The sub-tab must be brought up before setFocus, because a control on a hidden page cannot
    // take the focus at once. The six extra codes are on sub-tab 1, the four main codes on sub-tab
    // 0.
    if (w == DbEdtCodProd[0] || w == DbEdtCodProd[1] || w == DbEdtCodProd[2] || w == DbEdtCodProd[3] || w == DbEdtCodProd[4]
        || w == DbEdtCodProd[5])
        PgCodigos->setCurrentIndex(1);
    else if (w == DbEdtCodOrg || w == DbEdtCodAut || w == DbEdtCodFor || w == DbEdtCodBar)
        PgCodigos->setCurrentIndex(0);
    w->setFocus();
    // With the text selected, typing replaces the value the record complained about.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// ---- window events -----------------------------------------------------------------------------

void TFrmNovoCadProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The rest is done at the first show only; a later show must not reopen iCodAbre over the
    // product in view.
    if (m_mostrou)
        return;
    m_mostrou = true;
    m_p.Maximiza(this);
    // The product the opener asked for, in place of the newest one the window made itself with.
    if (iCodAbre > 0) {
        Cadastro.Abre(iCodAbre);
        aposAbrir();
    }
    // Right 131 blocked hides the observations.
    if (m_p.iCodLogado > 0 && m_p.PermissaoUsuario(m_p.iCodLogado, 131) == 1) {
        DbRichObs->hide();
        lblObs->hide();
    }
    // With consumables the buttons become drop-downs of the two destinations.
    if (Cadastro.PodeCadInsumo()) {
        BtnInsert->setMenu(PopNovo);
        BtnDuplicar->setMenu(PopDuplicar);
    }
    focaBusca();
}

void TFrmNovoCadProd::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Only changes of activation matter, and not while the window is hidden or already closing.
    if (e->type() != QEvent::ActivationChange || m_fechando || !isVisible())
        return;
    // The camera is let go when the user turns to something this window did not open through
    // abreJanela.
    if (!isActiveWindow() && !m_satelite)
        PainelFoto->LiberaCamera();
    if (isActiveWindow()) {
        if (!m_satelite) {
            // Groups may have been changed in another window meanwhile, so they are read again on
            // return. While a window opened by abreJanela is up this is skipped, and
            // BtnAddGrupoClick reloads the lists itself.
            carregaGrupos();
            if (DbLookCmbSubGrp->isVisible())
                carregaSubgrupos();
        }
        return;
    }
    // Losing the focus to another window of the program, not to one this window opened (its
    // messages and satellites are its own steps).
    QWidget* ativa = QApplication::activeWindow();
    // Climbs from the active window through its parents: a message box or dialog that belongs to
    // this window ends the search here and no question is asked.
    for (QWidget* w = ativa; w; w = w->parentWidget())
        if (w == this)
            return;
    // A null active window means that none of this program's windows has the focus, as when the
    // user switches to another program; the changes then simply stay pending.
    if (m_satelite || m_perguntando || !ativa || !Cadastro.Pendente())
        return;
    // The question itself takes the activation: it is asked once.
    m_perguntando = true;
    const auto fim = qScopeGuard([this] { m_perguntando = false; });
    // Yes may still leave the record pending if a rule refuses it, and salva then focuses the
    // field concerned. No drops the changes and shows the record as it stands after the cancel.
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de produtos?"), QStringLiteral("Pergunta")))
        salva();
    else {
        Cadastro.Cancela();
        aposAbrir();
    }
}

void TFrmNovoCadProd::keyPressEvent(QKeyEvent* e)
{
    // A shortcut does what a click would, so a hidden or disabled button makes its key do nothing.
    const auto aciona = [](QPushButton* b) {
        if (b->isEnabled() && b->isVisible())
            b->click();
    };
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_P) {
        focaBusca();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2: aciona(btnfirst); return;
    case Qt::Key_F3: aciona(BtnLast); return;
    case Qt::Key_F4: aciona(btnPrior); return;
    case Qt::Key_F5: aciona(btnNext); return;
    case Qt::Key_F6:
        // Once the button has its destination menu, F6 starts no product: the destination has to
        // be picked from the menu.
        if (BtnInsert->isEnabled() && !BtnInsert->menu())
            BtnInsertClick();
        return;
    case Qt::Key_F7: aciona(BtnPost); return;
    case Qt::Key_F8: aciona(BtnCancel); return;
    case Qt::Key_F9: aciona(btnrefresh); return;
    // Kept from QDialog, whose own handling of Enter would press the default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the data fields goes to the next field.
        if (!qobject_cast<QPlainTextEdit*>(focusWidget()))
            focusNextChild();
        return;
    // Escape still reaches QDialog, which rejects the window through done(), so pending changes
    // are settled on that way out too.
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TFrmNovoCadProd::eventFilter(QObject* alvo, QEvent* e)
{
    if (m_precos.contains(alvo)) {
        auto* edit = static_cast<TEditValor*>(alvo);
        switch (e->type()) {
        case QEvent::FocusIn: {
            double v = 0;
            // The reference that saiPreco compares with. Text that cannot be read counts as 0 here
            // and there alike, so leaving such a box untouched is not taken for a change.
            dValorAux = TEditValor::Converte(edit->text(), v) ? v : 0;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (!Cadastro.bAltValor)
                m_p.Mensagens().Aviso(m_avisoPreco.value(alvo), kAviso);
            break;
        case QEvent::FocusOut:
            // Before the editor tidies its text: the value as typed goes to the chain.
            saiPreco(edit);
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter follows the order of the price calculation and passes over hidden boxes,
                // such as the purchase group when it is not shown. Moving the focus also triggers
                // FocusOut, so the price just typed is taken in before the next one is edited.
                // From DbEdtVarejo, the last, Enter goes nowhere.
                const QList<TEditValor*> ordem{Dbedtvalcmpr, DbEdtPorCmp, DbEdtCusto, Dbedtporclcr, Dbedtvalvnd, DbEdtDescVnd, DbEdtVarejo};
                for (int i = ordem.indexOf(edit) + 1; i < ordem.size(); ++i)
                    if (ordem[i]->isVisible()) {
                        ordem[i]->setFocus();
                        break;
                    }
                // Stops the key here; passed on, it would reach keyPressEvent, which would move
                // the focus a second time.
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QDialog::eventFilter(alvo, e);
    }
    const bool quantidade = alvo == DbEdtQtdEst || alvo == wwDBEdit3 || alvo == DbEdtQtdDsp || alvo == DbEdtEntEst || alvo == DbEdtSaiEst;
    if (quantidade) {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Only keys that would type a character are answered; Tab and the arrows go through,
            // so the keyboard can still leave the box.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                m_p.Mensagens().Informacao(TCadProd::MsgCampoCalculado(), s("Informação"));
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The reserved quantity is the one counter with something behind it: its click can
            // open the product's reservations.
            if (alvo == wwDBEdit3)
                wwDBEdit3Click();
            else
                m_p.Mensagens().Informacao(TCadProd::MsgCampoCalculado(), s("Informação"));
            return true;
        }
    } else if (alvo == DbEdtLocal && e->type() == QEvent::MouseButtonRelease) {
        m_p.Mensagens().Informacao(s("É necessário clicar no ícone da LUPA para selecionar um LOCAL.\r\rNota: Clique no "
                                     "botão:[...] para deixar o preenchimento \"MANUAL\""),
                                   s("Informação"));
        return true;
    } else if (alvo == DbLookCmbFab && e->type() == QEvent::FocusIn) {
        // Read at each focus, so a manufacturer registered since the last visit is in the list.
        // BtnAddFabClick counts on this and does not refill the list itself.
        carregaFabricantes();
    } else if (alvo == DbLookCmbSubGrp && e->type() == QEvent::FocusIn) {
        carregaSubgrupos();
    } else if ((alvo == DbLookCmbGrupo || alvo == DbLookCmbSubGrp) && e->type() == QEvent::KeyPress) {
        // A key typed in an empty list opens the register of groups and subgroups.
        const auto* k = static_cast<QKeyEvent*>(e);
        auto* lista = static_cast<QComboBox*>(alvo);
        // One entry is just the blank one enche adds, so there is nothing to choose yet.
        if (lista->count() <= 1 && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            BtnAddGrupoClick();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFrmNovoCadProd::saiPreco(TEditValor* edit)
{
    // The focus also leaves while the record is being shown or the window is closing; neither is
    // an edit.
    if (m_mostrando || m_fechando)
        return;
    double v = 0;
    if (!TEditValor::Converte(edit->text(), v))
        v = 0;
    // Both values were read from the displayed text, so an exact comparison is enough. A stored
    // 10.004 shown with two decimals reads as 10.00 on entry and on exit, and passing through the
    // box neither recalculates nor rounds it.
    if (v == dValorAux)
        return;
    static const QHash<QString, TCadProd::TCampoPreco> campos{
        {QStringLiteral("CM_VAL_CMP"), TCadProd::TCampoPreco::Compra},
        {QStringLiteral("CM_ACR_CMP"), TCadProd::TCampoPreco::AcrescimoCompra},
        {QStringLiteral("CM_VAL_CUST"), TCadProd::TCampoPreco::Custo},
        {QStringLiteral("CM_POR_LCR"), TCadProd::TCampoPreco::Lucro},
        {QStringLiteral("CM_VAL_VND"), TCadProd::TCampoPreco::Venda},
        {QStringLiteral("CM_DES_VRJ"), TCadProd::TCampoPreco::Desconto},
        {QStringLiteral("CM_VAL_VRJ"), TCadProd::TCampoPreco::Venda2}};
    // The new value becomes the reference before the calculation, so another focus loss with the
    // same text does not run it again.
    dValorAux = v;
    bool ok = true;
    Cadastro.SaiPreco(campos.value(m_precos.value(edit)), v, &ok);
    // Changing one price can change others in the record, so the whole window is refreshed and not
    // just this box.
    mostraRegistro();
}

void TFrmNovoCadProd::done(int r)
{
    // Closing: every pending change is saved or dropped as the user says; one that stays pending
    // (a save the rules refused) keeps the window open on it, so nothing typed is lost unseen.
    if (!VerificaSalvar())
        return;
    // From here on, the focus and activation handlers do nothing, so taking the window down raises
    // no question or calculation.
    m_fechando = true;
    try {
        fechaPaineis();
        if (m_guardaStorage) {
            const bool obs = DbRichObs->isVisibleTo(this);
            m_p.CadastraStorage(kFormFrmNovoCadProdAcoes, QStringLiteral("DbRichObs"), QStringLiteral("trichedit"), QStringLiteral("Visible"),
                                obs ? QStringLiteral("S") : QStringLiteral("N"));
            guardaBusca();
        }
    } catch (const TErroBanco& e) {
        // The window goes anyway.
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    QDialog::done(r);
}

// ---- saving --------------------------------------------------------------------------------------

bool TFrmNovoCadProd::salva()
{
    // Nothing pending counts as success, so callers need not test the state first.
    if (Cadastro.Navegando())
        return true;
    // Comes before Salva because taking the focus off a price is what sends its value to the
    // record; otherwise a price still being typed would be missing from what is saved.
    focoDaAba();
    if (!Cadastro.Salva()) {
        // The record stays pending: the window shows what it holds and puts the cursor on the
        // column it names.
        mostraRegistro();
        focaCampo(Cadastro.sCampoFoco);
        return false;
    }
    aposAbrir();
    focoDaAba();
    return true;
}

bool TFrmNovoCadProd::PedeSalvar()
{
    if (Cadastro.Navegando())
        return true;
    focoDaAba();
    const bool salvo = Cadastro.PedeSalvar();
    // False has two meanings. Here the record is still pending after the question, so the field
    // concerned is focused. Otherwise the user declined: nothing is pending any more, the window
    // is refreshed below, and false is still returned so that the caller's operation stops.
    if (!salvo && Cadastro.Pendente()) {
        mostraRegistro();
        focaCampo(Cadastro.sCampoFoco);
        return false;
    }
    aposAbrir();
    return salvo;
}

bool TFrmNovoCadProd::VerificaSalvar()
{
    // The panels' rows come first; if they stay pending, the product's own question is not asked.
    if (!verificaPaineis())
        return false;
    if (Cadastro.Navegando())
        return true;
    focoDaAba();
    // The answer says whether the caller may go on, not whether something was saved.
    const bool ok = Cadastro.VerificaSalvar();
    if (!ok) {
        mostraRegistro();
        focaCampo(Cadastro.sCampoFoco);
        return false;
    }
    aposAbrir();
    return true;
}

void TFrmNovoCadProd::AbreProduto(int iCodEst)
{
    // Every way of opening another product settles what is pending here first, so a pick in the
    // result grid never drops typed changes unasked.
    if (Cadastro.Pendente() && !VerificaSalvar())
        return;
    Cadastro.Abre(iCodEst);
    aposAbrir();
}

void TFrmNovoCadProd::EscondePesquisaGeral()
{
    for (QWidget* w : std::as_const(m_pesquisaGeral))
        w->hide();
}

bool TFrmNovoCadProd::haProduto()
{
    if (Cadastro.TemProduto())
        return true;
    m_p.Mensagens().Aviso(s(kSemProdutoFrmNovoCadProdAcoes), QStringLiteral("AVISO"));
    return false;
}

bool TFrmNovoCadProd::produtoInativo()
{
    // Goes by the check box, which mostraRegistro sets from the record, and explains itself to the
    // user, so callers just stop on true.
    if (!ChkInativo->isChecked())
        return false;
    m_p.Mensagens().Aviso(s(kInativo), kAviso);
    return true;
}

int TFrmNovoCadProd::abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades, bool bEsmaece,
                                const std::function<void(QDialog&)>& aoFechar)
{
    // The dialog is owned here and destroyed on return. Anything wanted from it has to be read in
    // aoFechar, which runs after it closes and while it still exists.
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(classe, m_p, this, propriedades, s("Função não disponível nesta versão do programa."));
    if (!janela)
        return -1;
    // Raised before exec(), because opening the dialog takes the activation away: without it
    // changeEvent would release the camera when this window lost it. The guard below lowers the
    // flag and lifts the dimming on every exit.
    m_satelite = true;
    const auto libera = qScopeGuard([&] {
        m_satelite = false;
        if (bEsmaece)
            m_p.AlphaBlend(this, false);
    });
    if (bEsmaece)
        m_p.AlphaBlend(this, true);
    const int r = janela->exec();
    if (aoFechar)
        aoFechar(*janela);
    return r;
}

// ---- toolbar -----------------------------------------------------------------------------------
// Moving to another product (or reading this one again) first settles the rows typed in its lists.

void TFrmNovoCadProd::btnfirstClick()
{
    if (!verificaPaineis())
        return;
    Cadastro.Primeiro();
    aposAbrir();
}

void TFrmNovoCadProd::BtnLastClick()
{
    if (!verificaPaineis())
        return;
    Cadastro.Ultimo();
    aposAbrir();
}

void TFrmNovoCadProd::btnPriorClick()
{
    if (!verificaPaineis())
        return;
    Cadastro.Anterior();
    aposAbrir();
}

void TFrmNovoCadProd::btnNextClick()
{
    if (!verificaPaineis())
        return;
    Cadastro.Proximo();
    aposAbrir();
}

void TFrmNovoCadProd::btnrefreshClick()
{
    if (!verificaPaineis())
        return;
    Cadastro.AtualizarRede();
    aposAbrir();
}

void TFrmNovoCadProd::BtnInsertClick()
{
    // With the destination menus the button only opens its menu.
    if (BtnInsert->menu())
        return;
    novo(QStringLiteral("VENDA"));
}

void TFrmNovoCadProd::ProdutoparaVENDA1Click() { novo(QStringLiteral("VENDA")); }

void TFrmNovoCadProd::ProdutoparaINSUMO1Click() { novo(QStringLiteral("INSUMO")); }

void TFrmNovoCadProd::novo(const QString& sDestinacao)
{
    // The menu actions and InsereComDados come here without passing through BtnInsert, so its
    // disabled state does not protect a pending record; this test does.
    if (!Cadastro.Navegando())
        return;
    // The lists still show the product open before: their pending rows are settled first.
    if (!verificaPaineis())
        return;
    if (!Cadastro.Insere(sDestinacao))
        return;
    // A product's lists take rows only once it has its key.
    carregaPaineis(0);
    mostraRegistro();
    // The first tab has to be in front before the description can take the focus.
    PgCadProd->setCurrentIndex(abaGeral);
    DbEdtDescricao->setFocus();
}

void TFrmNovoCadProd::InsereComDados(const QVariantMap& campos)
{
    m_novoProduto = campos;
    novo(campos.value(QStringLiteral("CM_DESTINACAO")).toString());
    // novo returns without a result and may have stopped early. Unless a new product is really
    // being entered, the columns below would be written over the product already open.
    if (Cadastro.Estado() != TCadProd::TEstado::Inserindo)
        return;
    // The group before its subgroup: the map is ordered by column name.
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        if (it.key() != QLatin1String("CM_DESTINACAO"))
            Cadastro.DefineCampo(it.key(), it.value());
    mostraRegistro();
}

void TFrmNovoCadProd::BtnPostClick() { salva(); }

void TFrmNovoCadProd::BtnCancelClick()
{
    // Cancels without a question. aposAbrir then reloads the lists by the code the record has
    // afterwards, since they had been loaded with 0 if a new product was being entered.
    Cadastro.Cancela();
    aposAbrir();
    focoDaAba();
}

// ---- "GERAL" -----------------------------------------------------------------------------------

void TFrmNovoCadProd::ChkInativoClick()
{
    // The click has already turned the box, so without a product it is turned back.
    if (!Cadastro.TemProduto()) {
        ChkInativo->setChecked(false);
        return;
    }
    const bool marcado = Cadastro.MudaStatus();
    mostraRegistro();
    // Set after mostraRegistro so that the state returned by MudaStatus has the last word.
    // setChecked does not emit clicked, so this slot is not run again.
    ChkInativo->setChecked(marcado);
}

void TFrmNovoCadProd::Image1Click()
{
    Cadastro.AlternaCompra();
    aplicaPermissoes();
}

void TFrmNovoCadProd::Image2Click()
{
    // Anyone may hide the observations; showing them asks for right 131, the same one showEvent
    // checks when the window opens.
    if (DbRichObs->isVisible()) {
        DbRichObs->hide();
        lblObs->hide();
    } else if (m_p.TemAutorizacao(131)) {
        DbRichObs->show();
        lblObs->show();
    }
}

void TFrmNovoCadProd::ImgVarejoClick()
{
    m_p.Mensagens().Informacao(s("Você pode utilizar um segundo valor de venda(atacado). Acessando aba ADM> CONFIGURAÇÕES; e "
                                 "marcando a opção: Usar valor venda(varejo) e venda 2(atacado)."),
                               s("Informação"));
}

void TFrmNovoCadProd::BtnMarkupClick()
{
    // The tests run from left to right and stop at the first that fails: a product, then nothing
    // left pending, then the user's right. The authorization is therefore not asked for when the
    // window could not open anyway.
    if (!haProduto() || !PedeSalvar() || !m_p.TemAutorizacao(90))
        return;
    abreJanela(QStringLiteral("TFrmMarkup"), {}, false);
    // Afterwards the register goes to the last product, not back to the one that was open.
    BtnLastClick();
}

void TFrmNovoCadProd::ImgLocProdClick()
{
    if (!VerificaSalvar())
        return;
    int iCodEst = -1;
    if (abreJanela(QStringLiteral("TFrmPesqProdGeral"),
                   {{"bSeleciona", true}, {"bEntraNF", false}, {"bFiltraDestinacao", false}, {"bFiltraValor", false}}, false,
                   [&iCodEst](QDialog& janela) {
                       // The choice travels as a property of the finder, so it is read in this
                       // callback before the dialog is destroyed. Closing without choosing leaves
                       // -1, and the product in view stays.
                       const Janelas::TResposta r(janela.result(), janela.property(Janelas::kPropriedadeEscolha));
                       iCodEst = r.Escolha<int>().value_or(-1);
                   })
        == -1)
        return;
    if (iCodEst > 0)
        AbreProduto(iCodEst);
}

void TFrmNovoCadProd::BtnDuplicarClick()
{
    if (BtnDuplicar->menu())
        return;
    duplica(QStringLiteral("VENDA"));
}

void TFrmNovoCadProd::ComoprodutoparaVENDA1Click() { duplica(QStringLiteral("VENDA")); }

void TFrmNovoCadProd::ComoprodutoparaINSUMO1Click() { duplica(QStringLiteral("INSUMO")); }

void TFrmNovoCadProd::duplica(const QString& sDestinacao)
{
    Cadastro.sDestinacao = sDestinacao;
    // Noted beforehand, because Duplica may save the pending record and so change the state.
    const bool bPendia = Cadastro.Pendente();
    // A pending row is saved instead of duplicated: the user clicks again.
    if (!Cadastro.Duplica(sDestinacao)) {
        // Duplica returned false, and three cases remain. If the record was pending and now is
        // not, it is shown afresh. If it is still pending, the field concerned is focused. If it
        // was not pending to begin with, there is nothing to redraw.
        if (bPendia && Cadastro.Navegando())
            aposAbrir();
        else if (bPendia) {
            mostraRegistro();
            focaCampo(Cadastro.sCampoFoco);
        }
        return;
    }
    // The copy has no key yet, so the lists are emptied instead of still showing those of the
    // product copied.
    carregaPaineis(0);
    mostraRegistro();
    // The copy is saved at once, under its new key ("Produto duplicado." comes with the save).
    salva();
}

void TFrmNovoCadProd::BitBtn1Click()
{
    // An inactive product is turned away before the save question, so the user is not asked to
    // save for a function that will not open.
    if (!haProduto() || produtoInativo() || !PedeSalvar() || !m_p.TemAutorizacao(94))
        return;
    abreJanela(QStringLiteral("TFrmCadSimilar"), {{"iCodEst", Cadastro.Codigo()}}, false);
}

// The product's entries and exits, where its manual entries and exits are made; the register
// reads the product again afterwards, as those moved its counters, and shows the product the
// window showed last (its finder may have moved to another).
void TFrmNovoCadProd::BtnentrsaiClick()
{
    if (!haProduto() || produtoInativo() || !PedeSalvar() || !m_p.TemAutorizacao(92))
        return;
    // Starts as the product open here, so it is read again if the other window reports no product,
    // that is, a code of 0.
    int iCodSel = Cadastro.Codigo();
    abreJanela(QStringLiteral("TFrmEntradasSaidas"), {{"iCodEst", iCodSel}}, false, [&iCodSel](QDialog& janela) {
        const int ultimo = janela.property("iCodEst").toInt();
        if (ultimo > 0)
            iCodSel = ultimo;
    });
    Cadastro.Abre(iCodSel);
    aposAbrir();
}

void TFrmNovoCadProd::BtnAddFabClick()
{
    if (!PedeSalvar())
        return;
    abreJanela(QStringLiteral("TFrmCadFab"));
}

void TFrmNovoCadProd::BtnAddGrupoClick()
{
    if (!PedeSalvar() || !m_p.TemAutorizacao(21))
        return;
    abreJanela(QStringLiteral("TFrmCadGrpSubGrp"));
    // Reloaded here because changeEvent leaves the lists alone while the dialog is up. Groups come
    // first, then the subgroups of the record's group, and last the choice between the subgroup
    // box and its placeholder.
    carregaGrupos();
    carregaSubgrupos();
    aplicaSubgrupo();
}

void TFrmNovoCadProd::BtnaddSubGrpClick() { BtnAddGrupoClick(); }

void TFrmNovoCadProd::btnCadUnidadesClick()
{
    // Opens without asking to save: a unit typed but not saved survives, as carregaUnidades puts
    // the text back after refilling.
    abreJanela(QStringLiteral("TFrmCadUnidades"));
    carregaUnidades();
}

void TFrmNovoCadProd::DbLookCmbGrupoCloseUp()
{
    // The record already holds the group just picked, so this loads that group's subgroups;
    // aplicaSubgrupo then only decides which of the two boxes is visible.
    carregaSubgrupos();
    aplicaSubgrupo();
}

void TFrmNovoCadProd::wwDBEdit3Click()
{
    if (Cadastro.ClicaReservado())
        abreJanela(QStringLiteral("TFrmProdReserv"), {{"iCodEst", Cadastro.Codigo()}}, false);
}

void TFrmNovoCadProd::BtnLocIntClick()
{
    if (!Cadastro.TemProduto() || produtoInativo())
        return;
    abreLocEstq();
    mostraRegistro();
}

void TFrmNovoCadProd::BtnLimpaClick()
{
    Cadastro.LimpaLocal();
    aposAbrir();
}

void TFrmNovoCadProd::BitBtn4Click()
{
    // The location mode is changed from this menu, so it opens only once the record has no pending
    // edits.
    if (!PedeSalvar())
        return;
    PopLocal->popup(QCursor::pos());
}

void TFrmNovoCadProd::AlterarAutomatica1Click()
{
    // The boxes are swapped only if the record accepted the change of mode; otherwise the window
    // stays in the mode still in force.
    if (Cadastro.AlteraModoLocal(true))
        aplicaModoLocal();
}

void TFrmNovoCadProd::AlterarManual1Click()
{
    if (Cadastro.AlteraModoLocal(false))
        aplicaModoLocal();
}

void TFrmNovoCadProd::PgCadProdChange(int iAba)
{
    switch (iAba) {
    case abaFiscal: TabFiscalShow(); break;
    case abaSped: TabSpedShow(); break;
    case abaEstatisticas: TabEstatisticasShow(); break;
    case abaAplicacao: TabAplicacaoShow(); break;
    default: break;
    }
}

// The tax, statistics and applications tabs load their own lists when they show or when the
// product changes: nothing is left for the register to do here.
void TFrmNovoCadProd::TabFiscalShow() {}
void TFrmNovoCadProd::TabSpedShow() {}
void TFrmNovoCadProd::TabEstatisticasShow() {}
void TFrmNovoCadProd::TabAplicacaoShow() {}
