#include "taxes/FrmCadTributosProd.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "taxes/IbsCbs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadTributosProd);

namespace {

template <class W>
W* cadTributosNomeado(W* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLineEdit* cadTributosNumero(QWidget* pai, const char* nome)
{
    auto* e = cadTributosNomeado(new QLineEdit(QStringLiteral("0,00"), pai), nome);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(20);
    return e;
}

QComboBox* cadTributosLista(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = cadTributosNomeado(new QComboBox(pai), nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

TFrmCadTributosProd::TFrmCadTributosProd(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCadTributosProd"));
    setWindowTitle(s("CADASTRO DE TRIBUTAÇÃO - PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    PageControl1 = cadTributosNomeado(new QTabWidget(this), "PageControl1");
    lay->addWidget(PageControl1);

    // REGIME
    auto* pgRegime = new QWidget(PageControl1);
    auto* layRegime = new QVBoxLayout(pgRegime);
    auto* grpRegime = new QGroupBox(s("REGIME TRIBUTÁRIO"), pgRegime);
    auto* layGrpRegime = new QVBoxLayout(grpRegime);
    RadSimples = cadTributosNomeado(new QRadioButton(s("Simples Nacional"), grpRegime), "RadSimples");
    RadNormal = cadTributosNomeado(new QRadioButton(s("Tributação Normal"), grpRegime), "RadNormal");
    const bool simples = m_logica.EmpresaSimples();
    RadSimples->setChecked(simples);
    RadNormal->setChecked(!simples);
    layGrpRegime->addWidget(RadSimples);
    layGrpRegime->addWidget(RadNormal);
    layRegime->addWidget(grpRegime);
    layRegime->addStretch();
    PageControl1->addTab(pgRegime, s("REGIME"));

    // SITUAÇÃO
    auto* pgSitu = new QWidget(PageControl1);
    auto* laySitu = new QVBoxLayout(pgSitu);
    auto* grpSitu = new QGroupBox(s("SITUAÇÃO TRIBUTÁRIA"), pgSitu);
    auto* layGrpSitu = new QVBoxLayout(grpSitu);
    CmbSimples = cadTributosNomeado(new QComboBox(grpSitu), "CmbSimples");
    CmbNormal = cadTributosNomeado(new QComboBox(grpSitu), "CmbNormal");
    layGrpSitu->addWidget(CmbSimples);
    layGrpSitu->addWidget(CmbNormal);
    laySitu->addWidget(grpSitu);
    laySitu->addStretch();
    PageControl1->addTab(pgSitu, s("SITUAÇÃO"));

    // PREENCHIMENTO: one row per group, hidden with its caption when the code does not use it.
    auto* pgPre = new QWidget(PageControl1);
    auto* layPre = new QVBoxLayout(pgPre);
    QList<QLabel*> rotulos;
    auto grupo = [this, &rotulos](QGroupBox* caixa, TributosIcms::TGrupo g, const QList<QPair<QString, QWidget*>>& campos) {
        auto* linha = new QWidget(caixa);
        auto* grade = new QGridLayout(linha);
        grade->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < campos.size(); ++i) {
            auto* rotulo = new QLabel(campos[i].first, linha);
            rotulos << rotulo;
            grade->addWidget(rotulo, i, 0);
            campos[i].second->setParent(linha);
            grade->addWidget(campos[i].second, i, 1);
        }
        grade->setColumnStretch(1, 1);
        caixa->layout()->addWidget(linha);
        m_grupos.insert(g, linha);
    };
    GrpCredito = cadTributosNomeado(new QGroupBox(s("CRÉDITO ICMS"), pgPre), "GrpCredito");
    GrpIcms = cadTributosNomeado(new QGroupBox(s("ICMS"), pgPre), "GrpIcms");
    GrpIcmsSt = cadTributosNomeado(new QGroupBox(s("ICMS ST"), pgPre), "GrpIcmsSt");
    for (QGroupBox* g : {GrpCredito, GrpIcms, GrpIcmsSt}) {
        new QVBoxLayout(g);
        layPre->addWidget(g);
    }
    auto* grpIbsCbs = cadTributosNomeado(new QGroupBox(s("IBS / CBS"), pgPre), "GrpIbsCbs");
    auto* layIbsCbs = new QGridLayout(grpIbsCbs);
    EdtCstIbsCbs = cadTributosNomeado(new QLineEdit(IbsCbs::kCstPadrao, grpIbsCbs), "EdtCstIbsCbs");
    EdtCstIbsCbs->setReadOnly(true);
    EdtCstIbsCbs->setMaximumWidth(60);
    EdtCClassTrib = cadTributosNomeado(new QLineEdit(IbsCbs::kClassPadrao, grpIbsCbs), "EdtCClassTrib");
    EdtCClassTrib->setReadOnly(true);
    EdtCClassTrib->setMaximumWidth(90);
    BtnClassTrib = cadTributosNomeado(new QPushButton(s("Escolher..."), grpIbsCbs), "BtnClassTrib");
    BtnAliquotasIbsCbs = cadTributosNomeado(new QPushButton(s("Alíquotas IBS/CBS"), grpIbsCbs), "BtnAliquotasIbsCbs");
    LblClassTrib = cadTributosNomeado(new QLabel(grpIbsCbs), "LblClassTrib");
    LblClassTrib->setWordWrap(true);
    if (const std::optional<IbsCbs::TClassificacao> cls = IbsCbs::Classificacao(m_p.DBAUTO(), IbsCbs::kClassPadrao))
        LblClassTrib->setText(cls->sNome.simplified());
    for (QPushButton* b : {BtnClassTrib, BtnAliquotasIbsCbs})
        b->setAutoDefault(false);
    layIbsCbs->addWidget(new QLabel(s("CST IBS/CBS:"), grpIbsCbs), 0, 0);
    layIbsCbs->addWidget(EdtCstIbsCbs, 0, 1);
    layIbsCbs->addWidget(new QLabel(s("cClassTrib:"), grpIbsCbs), 0, 2);
    layIbsCbs->addWidget(EdtCClassTrib, 0, 3);
    layIbsCbs->addWidget(BtnClassTrib, 0, 4);
    layIbsCbs->addWidget(BtnAliquotasIbsCbs, 0, 5);
    // The Simples Nacional issuer's regime and rates for the IBS/CBS.
    auto* btnSimples = cadTributosNomeado(new QPushButton(s("IBS/CBS do Simples"), grpIbsCbs), "BtnIbsCbsSimples");
    btnSimples->setAutoDefault(false);
    layIbsCbs->addWidget(btnSimples, 0, 6);
    connect(btnSimples, &QPushButton::clicked, this, [this] { Janelas::AbreModal(QStringLiteral("TFrmIbsCbsSimples"), m_p, this); });
    layIbsCbs->addWidget(LblClassTrib, 1, 0, 1, 7);
    layPre->addWidget(grpIbsCbs);
    connect(BtnClassTrib, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnClassTribClick);
    connect(BtnAliquotasIbsCbs, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnAliquotasIbsCbsClick);
    layPre->addStretch();
    EdtAlqCred = cadTributosNumero(pgPre, "EdtAlqCred");
    CmbModBcIcms = cadTributosLista(pgPre, "CmbModBcIcms", TributosIcms::ModosBcIcms());
    EdtPerReduBcIcms = cadTributosNumero(pgPre, "EdtPerReduBcIcms");
    EdtAlqIcms = cadTributosNumero(pgPre, "EdtAlqIcms");
    EdtBcOpeProp = cadTributosNumero(pgPre, "EdtBcOpeProp");
    CmbMotDeso = cadTributosLista(pgPre, "CmbMotDeso", TributosIcms::MotivosDesoneracao());
    CmbModBcSt = cadTributosLista(pgPre, "CmbModBcSt", TributosIcms::ModosBcIcmsSt());
    EdtPerReduSt = cadTributosNumero(pgPre, "EdtPerReduSt");
    EdtPerAdiSt = cadTributosNumero(pgPre, "EdtPerAdiSt");
    EdtAlqSt = cadTributosNumero(pgPre, "EdtAlqSt");
    CmbUfSt = cadTributosLista(pgPre, "CmbUfSt", TributosIcms::UFs());
    CmbUfSt->setEditable(true);
    CmbUfSt->lineEdit()->setMaxLength(2);
    connect(CmbUfSt->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            CmbUfSt->lineEdit()->setText(t.toUpper());
    });
    EdtAlqInterna = cadTributosNumero(pgPre, "EdtAlqInterna");
    EdtAlqOpePropria = cadTributosNumero(pgPre, "EdtAlqOpePropria");
    auto* margem = new QWidget(pgPre);
    auto* layMargem = new QHBoxLayout(margem);
    layMargem->setContentsMargins(0, 0, 0, 0);
    EdtPerAdiSt->setParent(margem);
    layMargem->addWidget(EdtPerAdiSt);
    layMargem->addWidget(new QLabel(s("<será carregado o valor da MVA do produto, caso informada>"), margem));

    grupo(GrpCredito, TributosIcms::TGrupo::Credito, {{s("Alíquota aplicável de cálculo do crédito:"), EdtAlqCred}});
    grupo(GrpIcms, TributosIcms::TGrupo::ModoIcms, {{s("Modalid. de determ. da BC ICMS:"), CmbModBcIcms}});
    grupo(GrpIcms, TributosIcms::TGrupo::ReducaoIcms, {{s("% redução da BC ICMS:"), EdtPerReduBcIcms}});
    grupo(GrpIcms, TributosIcms::TGrupo::AliquotaIcms, {{s("Alíquota do ICMS:"), EdtAlqIcms}});
    grupo(GrpIcms, TributosIcms::TGrupo::OperacaoPropria, {{s("% BC da operação própria:"), EdtBcOpeProp}});
    grupo(GrpIcms, TributosIcms::TGrupo::Desoneracao, {{s("Motivo da desoneração do ICMS:"), CmbMotDeso}});
    grupo(GrpIcmsSt, TributosIcms::TGrupo::BlocoSt,
          {{s("Modalid. de determ. da BC ICMS ST:"), CmbModBcSt},
           {s("% redução da BC ICMS ST:"), EdtPerReduSt},
           {s("% margem de valor adic. ICMS ST:"), margem},
           {s("Alíquota do ICMS ST:"), EdtAlqSt}});
    grupo(GrpIcmsSt, TributosIcms::TGrupo::UfSt, {{s("UF do ICMS ST devido na operação:"), CmbUfSt}});
    grupo(GrpIcmsSt, TributosIcms::TGrupo::Par500,
          {{s("Alíquota interna:"), EdtAlqInterna}, {s("Alíquota da operação própria:"), EdtAlqOpePropria}});
    // The fields of every group in one column, whatever group shows.
    int largura = 0;
    for (QLabel* r : rotulos)
        largura = qMax(largura, r->sizeHint().width());
    for (QLabel* r : rotulos)
        r->setMinimumWidth(largura);
    PageControl1->addTab(pgPre, s("PREENCHIMENTO"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnVoltar = cadTributosNomeado(new QPushButton(s("Voltar"), this), "BtnVoltar");
    BtnAvancar = cadTributosNomeado(new QPushButton(s("Avançar"), this), "BtnAvancar");
    BtnConcluir = cadTributosNomeado(new QPushButton(s("Concluir"), this), "BtnConcluir");
    BtnCancelar = cadTributosNomeado(new QPushButton(s("Cancelar"), this), "BtnCancelar");
    for (QPushButton* b : {BtnVoltar, BtnAvancar, BtnConcluir, BtnCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnVoltar, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnVoltarClick);
    connect(BtnAvancar, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnAvancarClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadTributosProd::BtnCancelarClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmCadTributosProd::PageControl1Change);

    CmbNormal->addItems(m_logica.Situacoes(TributosIcms::kNormal));
    CmbSimples->addItems(m_logica.Situacoes(TributosIcms::kSimples));
    CmbNormal->setCurrentIndex(-1);
    CmbSimples->setCurrentIndex(-1);
    m_p.LigaPrevineFormHide(this);
    mostraGrupos(QString()); // no code chosen yet: no field
    vaiPara(0);
    resize(620, 460);
}

void TFrmCadTributosProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    // The opener of a change names the row by its properties; the window loads it itself.
    if (bEditando) {
        CarregaSituTrib(iCodEst, sSitu);
        CarregaValores(sSitu);
    }
}

void TFrmCadTributosProd::vaiPara(int pagina)
{
    iPagina = pagina;
    PageControl1->setCurrentIndex(pagina);
    BtnVoltar->setEnabled(pagina > 0);
    BtnAvancar->setVisible(pagina < 2);
    BtnConcluir->setVisible(pagina == 2);
    if (pagina == 1) {
        CmbSimples->setVisible(RadSimples->isChecked());
        CmbNormal->setVisible(!RadSimples->isChecked());
    }
}

void TFrmCadTributosProd::PageControl1Change(int indice)
{
    if (indice == iPagina)
        return;
    m_p.Mensagens().Aviso(s("Utilize os botões: AVANÇAR e ANTERIOR."), kAviso);
    PageControl1->setCurrentIndex(iPagina);
}

QComboBox* TFrmCadTributosProd::listaAtual() const
{
    return RadSimples->isChecked() ? CmbSimples : CmbNormal;
}

void TFrmCadTributosProd::BtnAvancarClick()
{
    if (iPagina == 0) {
        vaiPara(1);
        return;
    }
    if (iPagina != 1)
        return;
    const QString cod = TributosIcms::DevolveCodigoSituTrib(listaAtual()->currentText());
    if (cod.isEmpty()) {
        m_p.Mensagens().Aviso(s("Necessário selecionar uma situação tributária."), kAviso);
        return;
    }
    if (!bTodos && m_logica.JaPossui(iCodEst, cod)) {
        m_p.Mensagens().Aviso(s("O produto selecionado já possui essa situação tributária cadastrada.\r"
                                "O programa não permite cadastros repetidos."),
                              kAviso);
        return;
    }
    sSitu = cod;
    mostraGrupos(cod);
    vaiPara(2);
}

void TFrmCadTributosProd::BtnVoltarClick()
{
    if (iPagina > 0)
        vaiPara(iPagina == 2 ? 1 : 0);
}

void TFrmCadTributosProd::mostraGrupos(const QString& sCodSitu)
{
    const TributosIcms::TGrupos g = TributosIcms::GruposDoCodigo(sCodSitu);
    for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it)
        it.value()->setVisible(g.contains(it.key()));
    GrpCredito->setVisible(g.contains(TributosIcms::TGrupo::Credito));
    GrpIcms->setVisible(g.contains(TributosIcms::TGrupo::ModoIcms) || g.contains(TributosIcms::TGrupo::ReducaoIcms) || g.contains(TributosIcms::TGrupo::AliquotaIcms) ||
                        g.contains(TributosIcms::TGrupo::OperacaoPropria) || g.contains(TributosIcms::TGrupo::Desoneracao));
    GrpIcmsSt->setVisible(g.contains(TributosIcms::TGrupo::BlocoSt) || g.contains(TributosIcms::TGrupo::UfSt) || g.contains(TributosIcms::TGrupo::Par500));
}

bool TFrmCadTributosProd::GrupoVisivel(TributosIcms::TGrupo g) const
{
    QWidget* w = m_grupos.value(g);
    return w && !w->isHidden() && !w->parentWidget()->isHidden();
}

void TFrmCadTributosProd::CarregaSituTrib(int iCodEstProd, const QString& sCodSitu)
{
    sSitu = sCodSitu;
    if (!m_logica.CarregaSituTrib(iCodEstProd, sCodSitu))
        return;
    const bool simples = m_logica.CarregadoSimples();
    RadSimples->setChecked(simples);
    RadNormal->setChecked(!simples);
    QComboBox* lista = listaAtual();
    for (int i = 0; i < lista->count(); ++i)
        if (TributosIcms::DevolveCodigoSituTrib(lista->itemText(i)) == sCodSitu)
            lista->setCurrentIndex(i);
    mostraGrupos(sCodSitu);
    vaiPara(2);
}

void TFrmCadTributosProd::CarregaValores(const QString& sCodSitu)
{
    MostraCampos(m_logica.CarregaValores(sCodSitu));
}

TributosIcms::TCampos TFrmCadTributosProd::Campos() const
{
    TributosIcms::TCampos c;
    c.sAlqCred = EdtAlqCred->text();
    c.iModBcIcms = CmbModBcIcms->currentIndex();
    c.sPerReduBcIcms = EdtPerReduBcIcms->text();
    c.sAlqIcms = EdtAlqIcms->text();
    c.sBcOpeProp = EdtBcOpeProp->text();
    c.iMotDeso = CmbMotDeso->currentIndex();
    c.iModBcSt = CmbModBcSt->currentIndex();
    c.sPerReduSt = EdtPerReduSt->text();
    c.sPerAdiSt = EdtPerAdiSt->text();
    c.sAlqSt = EdtAlqSt->text();
    c.sUfSt = CmbUfSt->currentText();
    c.sAlqInterna = EdtAlqInterna->text();
    c.sAlqOpePropria = EdtAlqOpePropria->text();
    c.sCstIbsCbs = EdtCstIbsCbs->text();
    c.sCClassTrib = EdtCClassTrib->text();
    return c;
}

void TFrmCadTributosProd::MostraCampos(const TributosIcms::TCampos& c)
{
    EdtAlqCred->setText(c.sAlqCred);
    CmbModBcIcms->setCurrentIndex(c.iModBcIcms);
    EdtPerReduBcIcms->setText(c.sPerReduBcIcms);
    EdtAlqIcms->setText(c.sAlqIcms);
    EdtBcOpeProp->setText(c.sBcOpeProp);
    CmbMotDeso->setCurrentIndex(c.iMotDeso);
    CmbModBcSt->setCurrentIndex(c.iModBcSt);
    EdtPerReduSt->setText(c.sPerReduSt);
    EdtPerAdiSt->setText(c.sPerAdiSt);
    EdtAlqSt->setText(c.sAlqSt);
    CmbUfSt->setEditText(c.sUfSt);
    EdtAlqInterna->setText(c.sAlqInterna);
    EdtAlqOpePropria->setText(c.sAlqOpePropria);
    EdtCstIbsCbs->setText(c.sCstIbsCbs);
    EdtCClassTrib->setText(c.sCClassTrib);
    const std::optional<IbsCbs::TClassificacao> cls = IbsCbs::Classificacao(m_p.DBAUTO(), c.sCClassTrib);
    LblClassTrib->setText(cls ? cls->sNome.simplified() : QString());
}

void TFrmCadTributosProd::BtnClassTribClick()
{
    const std::unique_ptr<QDialog> d =
        Janelas::CriaModal(QStringLiteral("TFrmSelClassTrib"), m_p, this, {{"sCClassTrib", EdtCClassTrib->text()}});
    if (!d || d->exec() != QDialog::Accepted)
        return;
    TributosIcms::TCampos c = Campos();
    // The picker hands back the class with the CST its row of the table gives.
    c.sCClassTrib = d->property("sCClassTrib").toString();
    c.sCstIbsCbs = d->property("sCst").toString();
    MostraCampos(c);
}

void TFrmCadTributosProd::BtnAliquotasIbsCbsClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmAliquotasIbsCbs"), m_p, this);
}

void TFrmCadTributosProd::focaCampo(const QString& sCampo)
{
    if (auto* w = findChild<QWidget*>(sCampo))
        w->setFocus();
}

void TFrmCadTributosProd::BtnConcluirClick()
{
    if (iPagina != 2)
        return;
    if (bTodos) {
        concluiTodos();
        return;
    }
    bool ok = false;
    try {
        ok = m_logica.Salva(iCodEst, RadSimples->isChecked(), sSitu, Campos(), bEditando);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (!ok)
        return;
    m_fechando = true;
    accept();
}

void TFrmCadTributosProd::concluiTodos()
{
    IMensagens& msg = m_p.Mensagens();
    QString campo;
    if (!m_logica.ValidaValores(sSitu, Campos(), &campo)) {
        msg.Aviso(s("Existem problemas no preenchimento. Verifique e clique em concluir novamente."), kAviso);
        focaCampo(campo);
        return;
    }
    if (!msg.Pergunta(s("Os dados informados serão cadastrados para todos os produtos.\r"
                        "Essa operação pode levar alguns minutos. Deseja continuar?"),
                      kPergunta))
        return;
    const bool substitui = msg.Pergunta(s("Alterar o ICMS padrão em todos os produtos?"), kPergunta);
    setEnabled(false);
    msg.Aguarde(s("Criando"));
    try {
        m_logica.SalvaTodos(RadSimples->isChecked(), sSitu, Campos(), substitui,
                            [&msg](const QString& t) { msg.Aguarde(t); });
    } catch (const TErroBanco& e) {
        msg.FimAguarde();
        setEnabled(true);
        msg.Erro(s("Nenhum produto foi alterado.\r") + e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    msg.FimAguarde();
    setEnabled(true);
    msg.Informacao(s("Processo concluído."), kInformacao);
    m_fechando = true;
    accept();
}

void TFrmCadTributosProd::BtnCancelarClick()
{
    reject();
}

void TFrmCadTributosProd::reject()
{
    if (!m_fechando) {
        const QString pergunta = bNovos ? s("Ao cancelar, não terá mais um ICMS PADRÃO PARA NOVOS PRODUTOS definido. "
                                            "Deseja realmente cancelar?")
                                        : s("Deseja sair sem salvar os dados do cadastro de tributação?");
        if (!m_p.Mensagens().Pergunta(pergunta, kPergunta))
            return;
    }
    m_fechando = true;
    QDialog::reject();
}
