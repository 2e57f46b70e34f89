/*
 * Builds the quick product page in code and moves its values between the controls and m_logica,
 * which holds the record and decides whether it is pending. mostra() copies the record to the
 * screen and paraLogica() copies the screen back, so paraLogica() has to run before a rule that
 * reads the fields. User edits reach alterado(), which puts a settled record back in edit, and
 * botoes() then follows Pendente(). An event filter adds what plain signals do not give: the
 * checks on leaving the price boxes and the list reloads on entering a combo box. Closing goes
 * through BtnFecharClick(), which settles a pending record first.
 */
#include "products/FrmCadRapidoProd.h"

#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadRapidoProd);

namespace {
// Creates the widget, stores it in the member and names it after the member. The pointer is
// assigned before the return, so a call chained on the result can already use the member, as the
// validator of EdtDescricao does.
template <class W>
W* cria(W*& membro, const char* nome, QWidget* pai)
{
    membro = new W(pai);
    membro->setObjectName(QString::fromLatin1(nome));
    return membro;
}

// Two decimals, used for the quantities and prices; the percentage and the weight call Formata
// themselves because they pass other arguments.
QString valor(double d)
{
    return TEditValor::Formata(d, 2, true);
}

// Text that does not convert counts as 0, so a half-typed number never stops paraLogica().
double numero(const QLineEdit* e)
{
    double d = 0;
    return TEditValor::Converte(e->text(), d) ? d : 0;
}

// The list with a blank first entry (nothing chosen), keeping the choice made when it is still there.
void enche(QComboBox* cmb, const QList<TItemProdRapido>& itens, const QVariant& escolhido)
{
    // Signals stay blocked until the function returns, so emptying and refilling the box does not
    // look like a change of choice.
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    // The blank entry carries an invalid QVariant, which is what currentData() then returns for
    // "nothing chosen"; carregaSubgrupos() tests for exactly that.
    cmb->addItem(QString(), QVariant());
    for (const TItemProdRapido& i : itens)
        cmb->addItem(i.sTexto, i.iCodigo);
    // With code 7 chosen and now third in the list, findData gives 3, as the blank entry takes 0.
    // If 7 has gone it gives -1, and the box falls back to the blank entry.
    const int pos = escolhido.isNull() || !escolhido.isValid() ? 0 : cmb->findData(escolhido.toInt());
    cmb->setCurrentIndex(pos < 0 ? 0 : pos);
}

// Selects by code in a list that is already loaded. A null, invalid or unlisted code selects the
// blank entry, so the list must be filled before this is called.
void escolhe(QComboBox* cmb, const QVariant& codigo)
{
    const QSignalBlocker bloqueio(cmb);
    const int pos = codigo.isNull() || !codigo.isValid() ? 0 : cmb->findData(codigo.toInt());
    cmb->setCurrentIndex(pos < 0 ? 0 : pos);
}

QPushButton* reticencias(QPushButton*& membro, const char* nome, QWidget* pai)
{
    cria(membro, nome, pai)->setText(s("..."));
    // In a QDialog, Enter in a line edit presses an auto-default button. Turning that off leaves
    // Enter free to move between the price boxes.
    membro->setAutoDefault(false);
    return membro;
}

// Puts two or three widgets in one form row, the first taking the spare width. The holder is
// created without a parent and gets one when addRow() takes it; the widgets passed in become its
// children.
QWidget* linha(QWidget* a, QWidget* b, QWidget* c = nullptr)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a, 1);
    h->addWidget(b);
    if (c)
        h->addWidget(c);
    return w;
}
} // namespace

TFrmCadRapidoProd::TFrmCadRapidoProd(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmCadRapidoProd"));
    setWindowTitle(s("  CADASTRO RÁPIDO DE PRODUTO"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto* raiz = new QVBoxLayout(this);
    auto* geral = new QFormLayout;
    raiz->addLayout(geral);
    // The maker of the validator reads EdtDescricao, which cria() has already set, since the
    // object expression is evaluated before the arguments of the call made on it.
    cria(EdtDescricao, "EdtDescricao", this)->setValidator(new TValidadorMaiusculas(EdtDescricao));
    EdtDescricao->setMaxLength(120);
    geral->addRow(s("Descrição"), EdtDescricao);
    cria(CmbUnidade, "CmbUnidade", this)->addItems(QStringList{QString()} + TCadProdRapido::Unidades());
    // This box has no blank entry, so a code that is neither T nor P is shown by mostra() as the
    // first one, "Terceiros", and is read back as T.
    cria(CmbProducao, "CmbProducao", this)->addItem(s("Terceiros"), s("T"));
    CmbProducao->addItem(s("Própria"), s("P"));
    auto* lblProducao = new QLabel(s("Produção"), this);
    geral->addRow(s("Unidade"), linha(CmbUnidade, lblProducao, CmbProducao));
    cria(MemAplicacao, "MemAplicacao", this);
    geral->addRow(s("Aplicação"), MemAplicacao);
    // The box is created in a statement of its own because the next line passes it beside
    // reticencias(), and the order in which arguments are evaluated is not fixed.
    cria(CmbFabricante, "CmbFabricante", this);
    geral->addRow(s("Fabricante"), linha(CmbFabricante, reticencias(BtnFabricante, "BtnFabricante", this)));
    cria(CmbGrupo, "CmbGrupo", this);
    geral->addRow(s("Grupo"), linha(CmbGrupo, reticencias(BtnGrupo, "BtnGrupo", this)));
    cria(CmbSubgrupo, "CmbSubgrupo", this);
    // Stands in the same row as CmbSubgrupo; carregaSubgrupos() shows one of the two, depending on
    // whether a group is chosen.
    cria(EdtRequerGrupo, "EdtRequerGrupo", this)->setText(s("REQUER GRUPO SELECIONADO"));
    EdtRequerGrupo->setEnabled(false);
    geral->addRow(s("Subgrupo"), linha(CmbSubgrupo, EdtRequerGrupo));
    cria(CmbLocalizacao, "CmbLocalizacao", this);
    geral->addRow(s("Localização"), linha(CmbLocalizacao, reticencias(BtnLocalizacao, "BtnLocalizacao", this)));

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio);
    auto* quantidades = new QGroupBox(s("QUANTIDADES"), this);
    auto* fq = new QFormLayout(quantidades);
    fq->addRow(s("Mínima"), cria(EdtMinima, "EdtMinima", this));
    fq->addRow(s("Máxima"), cria(EdtMaxima, "EdtMaxima", this));
    meio->addWidget(quantidades);
    auto* codigos = new QGroupBox(s("CÓDIGOS"), this);
    auto* fc = new QFormLayout(codigos);
    fc->addRow(s("Cód. Barras"), cria(EdtCodBarras, "EdtCodBarras", this));
    fc->addRow(s("Fabricante"), cria(EdtCodFabricante, "EdtCodFabricante", this));
    fc->addRow(s("Loja"), cria(EdtCodLoja, "EdtCodLoja", this));
    fc->addRow(s("Montadora"), cria(EdtCodMontadora, "EdtCodMontadora", this));
    EdtCodBarras->setMaxLength(254);
    for (QLineEdit* e : {EdtCodFabricante, EdtCodLoja, EdtCodMontadora})
        e->setMaxLength(50);
    meio->addWidget(codigos);

    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    auto* valores = new QGroupBox(s("VALORES"), this);
    auto* fv = new QFormLayout(valores);
    fv->addRow(s("Valor de Compra"), cria(EdtValCompra, "EdtValCompra", this));
    fv->addRow(s("Acréscimo"), linha(cria(EdtAcrescimo, "EdtAcrescimo", this), new QLabel(s("%"), this)));
    fv->addRow(s("Valor de Venda"), cria(EdtValVenda, "EdtValVenda", this));
    fv->addRow(s("Tributação"), cria(CmbTributacao, "CmbTributacao", this));
    baixo->addWidget(valores);
    auto* fiscal = new QGroupBox(s("FISCAL"), this);
    auto* ff = new QFormLayout(fiscal);
    ff->addRow(s("Tributação"), cria(CmbTributacaoFiscal, "CmbTributacaoFiscal", this));
    ff->addRow(s("CST"), cria(EdtCST, "EdtCST", this));
    // From no digit up to three, so the field may also stay empty.
    EdtCST->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d{0,3}")), EdtCST));
    ff->addRow(s("NCM"), cria(EdtNCM, "EdtNCM", this));
    EdtNCM->setMaxLength(8);
    cria(CmbICMS, "CmbICMS", this);
    ff->addRow(s("ICMS(%)"), linha(CmbICMS, reticencias(BtnICMS, "BtnICMS", this)));
    cria(CmbCSOSN, "CmbCSOSN", this)->addItems(QStringList{QString()} + TCadProdRapido::Csosns());
    ff->addRow(s("CSOSN"), CmbCSOSN);
    ff->addRow(s("Peso(Kg)"), cria(EdtPeso, "EdtPeso", this));
    baixo->addWidget(fiscal);
    // Both boxes get the same entries in the same order, which the index link made further down
    // depends on. Labels and codes are paired by position, so the two lists must keep the same
    // order and length.
    for (QComboBox* c : {CmbTributacao, CmbTributacaoFiscal}) {
        c->addItem(QString(), QString());
        for (int i = 0; i < TCadProdRapido::Tributacoes().size(); ++i)
            c->addItem(TCadProdRapido::Tributacoes()[i], TCadProdRapido::CodigosTributacao()[i]);
    }
    raiz->addWidget(new QLabel(s("Observações"), this));
    raiz->addWidget(cria(MemObs, "MemObs", this));

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    barra->addStretch();
    cria(BtnNovo, "BtnNovo", this)->setText(s("Novo"));
    cria(BtnSalvar, "BtnSalvar", this)->setText(s("Salvar"));
    cria(BtnFechar, "BtnFechar", this)->setText(s("Fechar"));
    for (QPushButton* b : {BtnNovo, BtnSalvar, BtnFechar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnSalvarClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnNovoClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnFecharClick);
    connect(BtnFabricante, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnFabricanteClick);
    connect(BtnGrupo, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnGrupoClick);
    connect(BtnLocalizacao, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnLocalizacaoClick);
    connect(BtnICMS, &QPushButton::clicked, this, &TFrmCadRapidoProd::BtnICMSClick);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmCadRapidoProd::CmbGrupoCloseUp);
    // Connected before the general alterado() link below, so for a typed percentage the rule in
    // EdtAcrescimoChange() runs first.
    connect(EdtAcrescimo, &QLineEdit::textEdited, this, &TFrmCadRapidoProd::EdtAcrescimoChange);
    // The two taxation boxes show one field.
    connect(CmbTributacao, &QComboBox::currentIndexChanged, CmbTributacaoFiscal, &QComboBox::setCurrentIndex);
    // The two links do not loop: currentIndexChanged is emitted only when the index really
    // changes, so the echo stops at the box that already has it. This is also why paraLogica() and
    // mostra() handle CmbTributacao alone.
    connect(CmbTributacaoFiscal, &QComboBox::currentIndexChanged, CmbTributacao, &QComboBox::setCurrentIndex);
    // Moving the focus by Enter also sends the FocusOut that eventFilter() uses to check the price
    // being left.
    connect(EdtValCompra, &QLineEdit::returnPressed, EdtAcrescimo, qOverload<>(&QWidget::setFocus));
    connect(EdtAcrescimo, &QLineEdit::returnPressed, EdtValVenda, qOverload<>(&QWidget::setFocus));
    // findChildren searches all levels, so the boxes that linha() moved into a holder are found
    // too. It must run after the controls are created, or the later ones would not mark the record
    // as edited.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, &TFrmCadRapidoProd::alterado);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, &TFrmCadRapidoProd::alterado);
    // textChanged also fires for setPlainText(), unlike textEdited and activated, which report
    // only the user. These two notes are why alterado() has to check m_mostrando.
    for (QPlainTextEdit* m : {MemAplicacao, MemObs})
        connect(m, &QPlainTextEdit::textChanged, this, &TFrmCadRapidoProd::alterado);
    // The two notes may be as low as two lines, so the window fits a 1024 x 768 screen.
    for (QPlainTextEdit* m : {MemAplicacao, MemObs})
        m->setMinimumHeight(2 * m->fontMetrics().lineSpacing() + 2 * m->frameWidth() + 2 * int(m->document()->documentMargin()));
    // The casts give the list a single element type, as it mixes line edits and combo boxes.
    for (QObject* o : {static_cast<QObject*>(EdtValCompra), static_cast<QObject*>(EdtAcrescimo),
                       static_cast<QObject*>(EdtValVenda), static_cast<QObject*>(CmbFabricante),
                       static_cast<QObject*>(CmbSubgrupo)})
        o->installEventFilter(this);

    // Showing: the lists, and a new row.
    carregaFabricantes();
    carregaGrupos();
    carregaLocalizacoes();
    carregaAliquotas();
    // The lists are loaded before the new record is shown, because mostra() can only select codes
    // that are already in the boxes.
    m_logica.Novo();
    mostra();
    EdtDescricao->setFocus();
}

void TFrmCadRapidoProd::carregaFabricantes()
{
    enche(CmbFabricante, m_logica.Fabricantes(), CmbFabricante->currentData());
}

// The subgroups depend on the group, so they are reloaded too: the chosen group may have gone from
// the new list.
void TFrmCadRapidoProd::carregaGrupos()
{
    enche(CmbGrupo, m_logica.Grupos(), CmbGrupo->currentData());
    carregaSubgrupos();
}

// Reloads the subgroups of the group now on screen and keeps the chosen one if the new list still
// has it; otherwise the choice goes back to blank. Without a group, the notice takes the place of
// the box.
void TFrmCadRapidoProd::carregaSubgrupos()
{
    const QVariant grupo = CmbGrupo->currentData();
    enche(CmbSubgrupo, m_logica.Subgrupos(grupo), CmbSubgrupo->currentData());
    const bool temGrupo = grupo.isValid() && !grupo.isNull();
    CmbSubgrupo->setVisible(temGrupo);
    EdtRequerGrupo->setVisible(!temGrupo);
}

void TFrmCadRapidoProd::carregaLocalizacoes()
{
    enche(CmbLocalizacao, m_logica.Localizacoes(), CmbLocalizacao->currentData());
}

void TFrmCadRapidoProd::carregaAliquotas()
{
    enche(CmbICMS, m_logica.Aliquotas(), CmbICMS->currentData());
}

// Copies the record to the controls. m_mostrando is on meanwhile, so that filling the notes is not
// taken for typing, and botoes() comes last to match the buttons to the record.
void TFrmCadRapidoProd::mostra()
{
    m_mostrando = true;
    const TCadProdRapido& l = m_logica;
    EdtDescricao->setText(l.sDescricao);
    CmbUnidade->setCurrentIndex(qMax(0, CmbUnidade->findText(l.sUnidade)));
    MemAplicacao->setPlainText(l.sAplicacao);
    CmbProducao->setCurrentIndex(qMax(0, CmbProducao->findData(l.sProducao)));
    MemObs->setPlainText(l.sObs);
    escolhe(CmbFabricante, l.vCodFab);
    escolhe(CmbGrupo, l.vCodGrp);
    // The order matters: the group is selected, then its subgroups are loaded, then the subgroup
    // is selected. Selecting the subgroup against the list of another group would not find it, and
    // the next paraLogica() would store a blank.
    carregaSubgrupos();
    escolhe(CmbSubgrupo, l.vCodSub);
    escolhe(CmbLocalizacao, l.vCodLoc);
    EdtMinima->setText(valor(l.dMinima));
    EdtMaxima->setText(valor(l.dMaxima));
    EdtCodBarras->setText(l.sCodBar);
    EdtCodFabricante->setText(l.sCodFor);
    EdtCodLoja->setText(l.sCodAut);
    EdtCodMontadora->setText(l.sCodOrg);
    EdtValCompra->setText(valor(l.dValCmp));
    EdtAcrescimo->setText(TEditValor::Formata(l.dPorLcr, 2, false));
    EdtValVenda->setText(valor(l.dValVnd));
    CmbTributacao->setCurrentIndex(qMax(0, CmbTributacao->findData(l.sTributacao)));
    EdtCST->setText(l.sCst);
    EdtNCM->setText(l.sNcm);
    escolhe(CmbICMS, l.vCodAlq);
    CmbCSOSN->setCurrentIndex(qMax(0, CmbCSOSN->findText(l.sCsosn)));
    // The weight is shown with three decimals, where the other numbers have two.
    EdtPeso->setText(TEditValor::Formata(l.dPeso, 3, false));
    m_mostrando = false;
    botoes();
}

// Copies the whole screen to the record, not just the field that changed, so the rules see current
// values. Blank choices go over as invalid QVariants and unreadable numbers as 0.
void TFrmCadRapidoProd::paraLogica()
{
    TCadProdRapido& l = m_logica;
    l.sDescricao = EdtDescricao->text();
    l.sUnidade = CmbUnidade->currentText();
    l.sAplicacao = MemAplicacao->toPlainText();
    l.sProducao = CmbProducao->currentData().toString();
    l.sObs = MemObs->toPlainText();
    l.vCodFab = CmbFabricante->currentData();
    l.vCodGrp = CmbGrupo->currentData();
    l.vCodSub = CmbSubgrupo->currentData();
    l.vCodLoc = CmbLocalizacao->currentData();
    l.dMinima = numero(EdtMinima);
    l.dMaxima = numero(EdtMaxima);
    l.sCodBar = EdtCodBarras->text();
    l.sCodFor = EdtCodFabricante->text();
    l.sCodAut = EdtCodLoja->text();
    l.sCodOrg = EdtCodMontadora->text();
    l.dValCmp = numero(EdtValCompra);
    l.dPorLcr = numero(EdtAcrescimo);
    l.dValVnd = numero(EdtValVenda);
    l.sTributacao = CmbTributacao->currentData().toString();
    l.sCst = EdtCST->text();
    l.sNcm = EdtNCM->text();
    l.vCodAlq = CmbICMS->currentData();
    l.sCsosn = CmbCSOSN->currentText();
    double peso = 0;
    l.dPeso = TEditValor::Converte(EdtPeso->text(), peso) ? peso : 0;
}

// Exactly one of the two is enabled: saving needs a pending record, and a new one can start only
// when none is pending.
void TFrmCadRapidoProd::botoes()
{
    BtnSalvar->setEnabled(m_logica.Pendente());
    BtnNovo->setEnabled(!m_logica.Pendente());
}

void TFrmCadRapidoProd::alterado()
{
    // Typing into the saved product puts it back in edit.
    if (m_mostrando || m_logica.Pendente())
        return;
    // Reached only for a settled record, so a run of keystrokes calls Edita() once, provided that
    // it leaves the record pending.
    m_logica.Edita();
    botoes();
}

// Gives the rule the raw text as well, since paraLogica() has already turned an unreadable price
// into 0. On success only the sale price is rewritten; on false the caller brings the focus back.
bool TFrmCadRapidoProd::saiValorCompra()
{
    paraLogica();
    if (!m_logica.SaiValorCompra(EdtValCompra->text()))
        return false;
    EdtValVenda->setText(valor(m_logica.dValVnd));
    return true;
}

bool TFrmCadRapidoProd::saiAcrescimo()
{
    paraLogica();
    if (!m_logica.SaiAcrescimo(EdtAcrescimo->text()))
        return false;
    EdtValVenda->setText(valor(m_logica.dValVnd));
    return true;
}

// Sees the events of the five watched controls before they do. It does its work on the side and
// hands the event on, so the controls still behave as usual.
bool TFrmCadRapidoProd::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::FocusIn || tipo == QEvent::MouseButtonPress) {
        // Entering or clicking one of these boxes is enough to put a saved product in edit, even
        // before a key is typed.
        if (objeto == EdtValCompra || objeto == EdtAcrescimo) {
            if (objeto == EdtValCompra)
                m_logica.bValcmp = true;
            else
                m_logica.bAcress = true;
            alterado();
        }
        // The selection waits for the event loop, because the control has not handled this event
        // yet and a mouse press would place the cursor and undo the selection.
        if (auto* e = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
        // The list is read again on entry, so a manufacturer added meanwhile can be chosen;
        // enche() keeps the current choice.
        if (tipo == QEvent::FocusIn && objeto == CmbFabricante)
            carregaFabricantes();
        if (tipo == QEvent::FocusIn && objeto == CmbSubgrupo)
            carregaSubgrupos();
    } else if (tipo == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason
               && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        // A value that is no number keeps the focus in its box; another window coming up (the
        // notice itself) is no leaving.
        if (objeto == EdtValCompra && !saiValorCompra())
            QTimer::singleShot(0, EdtValCompra, qOverload<>(&QWidget::setFocus));
        // The focus returns through the event loop, after the change of focus now under way has
        // ended. The percentage is checked only while the record is pending.
        if (objeto == EdtAcrescimo && m_logica.Pendente() && !saiAcrescimo())
            QTimer::singleShot(0, EdtAcrescimo, qOverload<>(&QWidget::setFocus));
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmCadRapidoProd::EdtAcrescimoChange()
{
    paraLogica();
    // When the rule refuses the percentage, it is emptied and the user is sent to the purchase
    // price. clear() does not emit textEdited, so this slot is not entered again.
    if (!m_logica.DigitaAcrescimo()) {
        EdtAcrescimo->clear();
        EdtValCompra->setFocus();
    }
}

void TFrmCadRapidoProd::CmbGrupoCloseUp()
{
    carregaSubgrupos();
}

void TFrmCadRapidoProd::BtnSalvarClick()
{
    // iCodEst changes only after a successful save, so a refused one keeps the previous code for
    // the opener. mostra() runs either way and shows what the record holds: a minimum typed as
    // "abc" comes back as zero.
    paraLogica();
    if (m_logica.Salva())
        iCodEst = m_logica.iCodEst();
    mostra();
}

void TFrmCadRapidoProd::BtnNovoClick()
{
    // When Novo() returns false the screen is left as it was.
    if (m_logica.Novo()) {
        mostra();
        EdtDescricao->setFocus();
    }
}

// Settles a pending record before closing. "Yes" saves, and if the record is still pending
// afterwards the window stays open; "no" cancels the edit. The dialog ends with accept() on either
// path, so its result does not tell whether something was saved.
void TFrmCadRapidoProd::BtnFecharClick()
{
    if (m_logica.Pendente()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar o cadastro do produto?"), s("Pergunta"))) {
            BtnSalvarClick();
            if (m_logica.Pendente())
                return;
        } else {
            m_logica.Cancela();
        }
    }
    accept();
}

void TFrmCadRapidoProd::reject()
{
    BtnFecharClick();
}

// Stores the screen in the record, then opens another register by its class name. The name is
// plain text, so the compiler does not catch a misspelling. Each caller reloads its own list
// afterwards, which keeps the current choice.
void TFrmCadRapidoProd::abre(const QString& classe)
{
    paraLogica();
    Janelas::AbreModal(classe, m_p, this, {}, QString());
}

void TFrmCadRapidoProd::BtnFabricanteClick()
{
    abre(s("TFrmCadFab"));
    carregaFabricantes();
}

void TFrmCadRapidoProd::BtnGrupoClick()
{
    abre(s("TFrmCadGrpSubGrp"));
    // This refreshes the subgroups as well, since the register opened here may have changed both.
    carregaGrupos();
}

void TFrmCadRapidoProd::BtnLocalizacaoClick()
{
    abre(s("TFrmCadLocalizacao"));
    carregaLocalizacoes();
}

void TFrmCadRapidoProd::BtnICMSClick()
{
    abre(s("TFrmCadalq"));
    carregaAliquotas();
}
