#include "fiscal/nfse/IpmFrmComum.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace ControlesBetha;

namespace FamiliasSimplesNFSe {

void AbreManual(TDMPrincipal& p, int iTopico)
{
    const QUrl url = Instalacao::PaginaDoSite(s("/passoapasso/mostrapasso.php?cod=") + QString::number(iTopico));
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
}

void LigaManual(TDMPrincipal& p, QToolButton* botao, QWidget* pai)
{
    auto* manual = new QMenu(pai);
    manual->setObjectName(s("popManual"));
    auto* passos = manual->addMenu(s("Manual passo-a-passo"));
    passos->addAction(s("Cancelar NFS-e"), pai, [&p] { AbreManual(p, 182); });
    passos->addAction(s("Configurar NFS-e"), pai, [&p] { AbreManual(p, 181); });
    QObject::connect(botao, &QToolButton::clicked, pai, [manual] { manual->popup(QCursor::pos()); });
}

} // namespace FamiliasSimplesNFSe

// ---- settings ----------------------------------------------------------------------------------

TFrmCfgNFSeFamilia::TFrmCfgNFSeFamilia(TDMPrincipal& principal, QWidget* pai, const TCfgFamiliaNFSe& familia)
    : QDialog(pai), Config(principal, familia), m_p(principal)
{
}

TLigacaoBetha TFrmCfgNFSeFamilia::texto(QWidget* pai, QFormLayout* l, const char* rotulo, const char* coluna, int n)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s("Edt_") + s(coluna));
    e->setMaxLength(n);
    l->addRow(s(rotulo), e);
    return LigaTexto(e, [this, coluna] { return Config.Texto(QString::fromLatin1(coluna)); },
                     [this, coluna](const QString& v) { Config.Define(QString::fromLatin1(coluna), v); });
}

void TFrmCfgNFSeFamilia::monta(const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
                               const QList<QPair<const char*, const char*>>& situacoesIss, QFormLayout*& servico, QFormLayout*& abaixo)
{
    auto col = [this](const char* c) { return [this, c] { return Config.Texto(QString::fromLatin1(c)); }; };
    auto def = [this](const char* c) { return [this, c](const QString& v) { Config.Define(QString::fromLatin1(c), v); }; };
    auto* lay = new QVBoxLayout(this);
    auto* grpPad = new QGroupBox(s("PREENCHIMENTO PADRÃO"), this);
    auto* lp = new QFormLayout(grpPad);
    m_ligacoes << texto(grpPad, lp, "Série", "CM_SER_IE", 10);
    EdtSerie = grpPad->findChild<QLineEdit*>(s("Edt_CM_SER_IE"));
    auto* tipo = Combo(grpPad, "CbxTipoRps", TiposRps());
    auto* natureza = Combo(grpPad, "CbxNatureza", naturezas);
    lp->addRow(s("Tipo do RPS"), tipo);
    lp->addRow(s(sRotuloNatureza), natureza);
    m_ligacoes << LigaCombo(tipo, col("CM_TIP_RPS"), def("CM_TIP_RPS")) << LigaCombo(natureza, col("CM_NAT_OPE"), def("CM_NAT_OPE"));
    lay->addWidget(grpPad);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(s("PageControl"));
    auto* pgServico = new QWidget(abas);
    servico = new QFormLayout(pgServico);
    m_ligacoes << texto(pgServico, servico, "Item da lista de Serviço:", "CM_ITEM_LIST_SV", 4);
    auto* valores = new QWidget(abas);
    auto* lv = new QFormLayout(valores);
    auto* iss = Combo(valores, "CbxIssRet", situacoesIss);
    lv->addRow(s("Situação tributária"), iss);
    m_ligacoes << LigaCombo(iss, col("CM_ISS_RET"), def("CM_ISS_RET"));
    auto* grpAlq = new QGroupBox(s("ALIQUOTAS %"), valores);
    auto* la = new QFormLayout(grpAlq);
    for (const auto& [rotulo, coluna] : QList<QPair<const char*, const char*>>{{"PIS", "CM_ALQ_PIS"}, {"COFINS", "CM_ALQ_COFINS"}, {"INSS", "CM_ALQ_INSS"},
                                                                              {"IR", "CM_ALQ_IR"},   {"CSLL", "CM_ALQ_CSLL"},     {"ISS", "CM_ALQ_ISS"}}) {
        auto* e = new TEditValor(grpAlq);
        e->setObjectName(s("EdtAlq") + s(rotulo));
        e->DefineFormato(2, false);
        la->addRow(s(rotulo), e);
        const char* c = coluna;
        m_ligacoes << LigaValor(e, [this, c] { return Config.Campo(QString::fromLatin1(c)).toDouble(); },
                                [this, c](double d) { Config.Define(QString::fromLatin1(c), d); });
    }
    lv->addRow(grpAlq);
    abas->addTab(pgServico, s("SERVIÇO"));
    abas->addTab(valores, s("VALORES"));
    lay->addWidget(abas);

    auto* baixo = new QWidget(this);
    abaixo = new QFormLayout(baixo);
    m_ligacoes << texto(baixo, abaixo, "Usuário", "CM_CNPJ", 20);
    EdtUsuario = baixo->findChild<QLineEdit*>(s("Edt_CM_CNPJ"));
    m_ligacoes << texto(baixo, abaixo, "Senha", "CM_SENHA", 30);
    EdtSenha = baixo->findChild<QLineEdit*>(s("Edt_CM_SENHA"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    lay->addWidget(baixo);

    auto* rodape = new QHBoxLayout;
    EdtNumRps = new QLineEdit(this);
    EdtNumRps->setObjectName(s("EdtNumRps"));
    rodape->addWidget(new QLabel(s("Número atual do RPS:"), this));
    rodape->addWidget(EdtNumRps);
    rodape->addStretch();
    BtnSalva = new QPushButton(s("&Salvar"), this);
    BtnSalva->setObjectName(s("BtnSalva"));
    rodape->addWidget(BtnSalva);
    lay->addLayout(rodape);
    m_ligacoes << TLigacaoBetha{[this] { EdtNumRps->setText(QString::number(Config.Campo(s("CM_NUM_RPS_ATU")).toInt())); },
                                [this] { Config.Define(s("CM_NUM_RPS_ATU"), EdtNumRps->text().trimmed().toInt()); }};
    connect(BtnSalva, &QPushButton::clicked, this, &TFrmCfgNFSeFamilia::BtnSalvaClick);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QDialog::close);
    m_p.LigaPrevineFormHide(this);
    Config.Abre();
}

void TFrmCfgNFSeFamilia::mostra()
{
    for (const TLigacaoBetha& l : m_ligacoes)
        l.mostra();
    BtnSalva->setEnabled(Config.Modificado() || Config.Inserindo());
}

void TFrmCfgNFSeFamilia::colhe()
{
    for (const TLigacaoBetha& l : m_ligacoes)
        l.colhe();
}

void TFrmCfgNFSeFamilia::BtnSalvaClick()
{
    colhe();
    if (!Config.Modificado() && !Config.Inserindo())
        return;
    if (Config.Posta())
        mostra();
}

void TFrmCfgNFSeFamilia::closeEvent(QCloseEvent* e)
{
    colhe();
    if (Config.Modificado() || Config.Inserindo()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nas configurações da NFS-e?"), kAviso)) {
            const bool ok = Config.Posta();
            setResult(ok || !Config.Inserindo() ? QDialog::Accepted : QDialog::Rejected);
        } else
            setResult(QDialog::Rejected);
    } else
        setResult(QDialog::Accepted);
    done(result());
    e->accept();
}

// ---- preparation -------------------------------------------------------------------------------

TFrmPrepNFSeIpmAcessor::TFrmPrepNFSeIpmAcessor(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

TLigacaoBetha TFrmPrepNFSeIpmAcessor::texto(QWidget* pai, const char* nome, const char* coluna, int n, bool so)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s(nome));
    e->setMaxLength(n);
    e->setReadOnly(so);
    return LigaTexto(e, [this, coluna] { return m_prep->Texto(QString::fromLatin1(coluna)); },
                     [this, coluna](const QString& v) { m_prep->Altera(QString::fromLatin1(coluna), v); });
}

void TFrmPrepNFSeIpmAcessor::monta(TPrepNFSeFamilia& prep, const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
                                const QList<QPair<const char*, const char*>>& situacoesIss, QGridLayout*& dados, QGridLayout*& ls)
{
    m_prep = &prep;
    auto col = [this](const char* c) { return [this, c] { return m_prep->Texto(QString::fromLatin1(c)); }; };
    auto def = [this](const char* c) { return [this, c](const QString& v) { m_prep->Altera(QString::fromLatin1(c), v); }; };
    auto* lay = new QVBoxLayout(this);
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(s("cxPageControl1"));
    lay->addWidget(paginas);

    auto* dest = new QWidget(paginas);
    auto* ld = new QVBoxLayout(dest);
    auto* grpCli = new QGroupBox(s("DADOS DO CLIENTE NA NFS-e"), dest);
    auto* lcf = new QFormLayout(grpCli);
    for (const auto& [rotulo, coluna] : QList<QPair<const char*, const char*>>{{"Razão Social", "CM_RAZ_SOC"}, {"Fantasia", "CM_FAN_TAS"},
                                                                              {"CNPJ/CPF", "CM_CNPJ_CLI"},       {"IE", "CM_IE_CLI"},
                                                                              {"e-mail", "CM_MAIL_CLI"},         {"e-mail SPED", "CM_MAIL_SPED"},
                                                                              {"Endereço", "CM_END_CLI"},        {"Nº", "CM_NUM_END"},
                                                                              {"Complemento", "CM_COM_PLE"},     {"Bairro", "CM_BAI_CLI"},
                                                                              {"Município", "CM_CID_CLI"},       {"UF", "CM_UF_CLI"},
                                                                              {"CEP", "CM_CEP_CLI"}}) {
        auto* e = new QLineEdit(grpCli);
        e->setReadOnly(true);
        e->setObjectName(s("EdtCli_") + s(coluna));
        lcf->addRow(s(rotulo), e);
        m_cliente << qMakePair(e, s(coluna));
    }
    ld->addWidget(grpCli);
    btnEditaCli = new QPushButton(s("Alterar dados do Cliente"), dest);
    btnEditaCli->setObjectName(s("btnEditaCli"));
    ld->addWidget(btnEditaCli);
    paginas->addTab(dest, s("Destinatário"));

    auto* rps = new QWidget(paginas);
    auto* lr = new QVBoxLayout(rps);
    auto* grp = new QGroupBox(s("DADOS DO RPS"), rps);
    dados = new QGridLayout(grp);
    auto numero = texto(grp, "EdtNumRps", "CM_NUM_RPS", 15, true);
    auto serie = texto(grp, "EdtSerie", "CM_SER_IE", 15, false);
    EdtNumRps = grp->findChild<QLineEdit*>(s("EdtNumRps"));
    auto* tipo = Combo(grp, "CbxTipoRps", TiposRps());
    auto* natureza = Combo(grp, "CbxNatureza", naturezas);
    dados->addWidget(new QLabel(s("Número"), grp), 0, 0);
    dados->addWidget(EdtNumRps, 0, 1);
    dados->addWidget(new QLabel(s("Série"), grp), 0, 2);
    dados->addWidget(grp->findChild<QLineEdit*>(s("EdtSerie")), 0, 3);
    dados->addWidget(new QLabel(s("Tipo do RPS"), grp), 1, 0);
    dados->addWidget(tipo, 1, 1);
    dados->addWidget(new QLabel(s(sRotuloNatureza), grp), 1, 2);
    dados->addWidget(natureza, 1, 3);
    m_ligacoes << numero << serie << LigaCombo(tipo, col("CM_TIP_RPS"), def("CM_TIP_RPS")) << LigaCombo(natureza, col("CM_NAT_OPE"), def("CM_NAT_OPE"));
    auto* emissao = new QGroupBox(s("EMISSÃO"), grp);
    auto* le = new QHBoxLayout(emissao);
    auto* dataEmi = new QLineEdit(emissao);
    dataEmi->setReadOnly(true);
    auto hora = texto(emissao, "EdtHoraEmi", "CM_HOR_EMI", 8, true);
    auto prot = texto(emissao, "EdtProtocolo", "CM_NUM_PROT", 50, true);
    EdtSituacao = new QLineEdit(emissao);
    EdtSituacao->setObjectName(s("EdtSituacao"));
    EdtSituacao->setReadOnly(true);
    for (const auto& [rotulo, w] : QList<QPair<const char*, QWidget*>>{{"Data", dataEmi}, {"Hora", emissao->findChild<QLineEdit*>(s("EdtHoraEmi"))},
                                                                      {"Protocolo", emissao->findChild<QLineEdit*>(s("EdtProtocolo"))},
                                                                      {"Situação", EdtSituacao}}) {
        le->addWidget(new QLabel(s(rotulo), emissao));
        le->addWidget(w);
    }
    dados->addWidget(emissao, 3, 0, 1, 4);
    m_ligacoes << hora << prot
               << TLigacaoBetha{[this, dataEmi] {
                                    dataEmi->setText(m_prep->Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
                                    EdtSituacao->setText(m_prep->Situacao());
                                },
                                [] {}};

    auto* interno = new QTabWidget(grp);
    interno->setObjectName(s("cxPageControl2"));
    auto* servico = new QWidget(interno);
    ls = new QGridLayout(servico);
    auto item = texto(servico, "EdtItemLista", "CM_ITEM_LIST_SV", 4, false);
    EdtMunicipio = new QLineEdit(servico);
    EdtMunicipio->setObjectName(s("EdtMunicipio"));
    EdtMunicipio->setReadOnly(true);
    auto* image4 = new QToolButton(servico);
    image4->setObjectName(s("Image4"));
    image4->setText(s("..."));
    image4->setCursor(Qt::PointingHandCursor);
    btnEmitente = new QPushButton(s("Emitente"), servico);
    btnEmitente->setObjectName(s("btnEmitente"));
    btnDestinatario = new QPushButton(s("Destinatário"), servico);
    btnDestinatario->setObjectName(s("btnDestinatario"));
    MemoDiscr = new QPlainTextEdit(servico);
    MemoDiscr->setObjectName(s("MemoDiscr"));
    ls->addWidget(new QLabel(s("Item da lista de Serviço:"), servico), 0, 0);
    ls->addWidget(servico->findChild<QLineEdit*>(s("EdtItemLista")), 0, 1);
    ls->addWidget(new QLabel(s("Município"), servico), 1, 0);
    ls->addWidget(EdtMunicipio, 1, 1);
    ls->addWidget(image4, 1, 2);
    ls->addWidget(btnEmitente, 1, 3);
    ls->addWidget(btnDestinatario, 1, 4);
    ls->addWidget(new QLabel(s("Discriminação"), servico), 2, 0);
    ls->addWidget(MemoDiscr, 3, 0, 1, 4);
    m_ligacoes << item
               << TLigacaoBetha{[this] {
                                    EdtMunicipio->setText(m_prep->Municipio());
                                    QString d = m_prep->Texto(s("CM_DISCR_SV"));
                                    MemoDiscr->setPlainText(d.replace(QLatin1Char('\r'), QLatin1Char('\n')));
                                },
                                [this] {
                                    QString d = MemoDiscr->toPlainText();
                                    m_prep->Altera(s("CM_DISCR_SV"), d.replace(QLatin1Char('\n'), QLatin1Char('\r')));
                                }};
    auto* valores = new QWidget(interno);
    auto* lv = new QGridLayout(valores);
    int i = 0;
    for (const auto& [rotulo, coluna] :
         QList<QPair<const char*, const char*>>{{"Serviços", "CM_VAL_SV"},          {"Deduções", "CM_VAL_DEDU"},         {"PIS", "CM_VAL_PIS"},
                                                {"COFINS", "CM_VAL_COFINS"},        {"INSS", "CM_VAL_INSS"},             {"IR", "CM_VAL_IR"},
                                                {"CSLL", "CM_VAL_CSLL"},            {"ISS", "CM_VAL_ISS"},               {"Aliquota (%)", "CM_ALQ_SV"},
                                                {"Base de cálculo", "CM_BC_CALC"},  {"ISS Retido", "CM_VAL_ISS_RET"},    {"Outras Retenções", "CM_VAL_OUTRAS_RET"},
                                                {"Desc. condicional", "CM_VAL_DES_COND"}, {"Desc. incond.", "CM_VAL_DES_INCOND"},
                                                {"Valor líquido ", "CM_VAL_LIQ_NFSE"}}) {
        auto* e = new TEditValor(valores);
        e->setObjectName(s("Edt_") + s(coluna));
        e->DefineFormato(2, false);
        lv->addWidget(new QLabel(s(rotulo), valores), i / 3, (i % 3) * 2);
        lv->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
        const char* c = coluna;
        m_ligacoes << LigaValor(e, [this, c] { return m_prep->Campo(QString::fromLatin1(c)).toDouble(); },
                                [this, c](double d) {
                                    if (qAbs(d - m_prep->Campo(QString::fromLatin1(c)).toDouble()) >= 0.005)
                                        m_prep->Altera(QString::fromLatin1(c), d);
                                });
    }
    auto* issRet = Combo(valores, "CbxIssRet", situacoesIss);
    lv->addWidget(new QLabel(s("Situação tributária"), valores), i / 3 + 1, 0);
    lv->addWidget(issRet, i / 3 + 1, 1);
    m_ligacoes << LigaCombo(issRet, col("CM_ISS_RET"), def("CM_ISS_RET"));
    cxButton9 = new QPushButton(s("Recalcular"), valores);
    cxButton9->setObjectName(s("cxButton9"));
    lv->addWidget(cxButton9, i / 3 + 1, 5);
    interno->addTab(servico, s("SERVIÇO"));
    interno->addTab(valores, s("VALORES"));
    interno->setCurrentIndex(1);
    dados->addWidget(interno, 4, 0, 1, 4);
    lr->addWidget(grp);
    paginas->addTab(rps, s("RPS"));
    paginas->setCurrentIndex(1);

    auto* barra = new QHBoxLayout;
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(s("BtnSalvar"));
    btnEmitir = new QPushButton(s("Emitir"), this);
    btnEmitir->setObjectName(s("btnEmitir"));
    cxButton5 = new QPushButton(s("Imprimir"), this);
    cxButton5->setObjectName(s("cxButton5"));
    cxButton7 = new QPushButton(s("Configurações"), this);
    cxButton7->setObjectName(s("cxButton7"));
    cxButton8 = new QPushButton(s("Excluir RPS"), this);
    cxButton8->setObjectName(s("cxButton8"));
    for (QPushButton* b : {BtnSalvar, btnEmitir, cxButton5, cxButton7, cxButton8})
        barra->addWidget(b);
    lay->addLayout(barra);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSeIpmAcessor::BtnSalvarClick);
    connect(btnEmitir, &QPushButton::clicked, this, &TFrmPrepNFSeIpmAcessor::btnEmitirClick);
    connect(cxButton5, &QPushButton::clicked, this, [this] { imprime(); });
    connect(cxButton7, &QPushButton::clicked, this, [this] {
        colhe();
        Janelas::AbreModal(s(janelaCfg()), m_p, this);
        aposConfiguracao();
        mostra();
    });
    connect(cxButton8, &QPushButton::clicked, this, [this] {
        if (m_prep->ExcluirRPS())
            done(QDialog::Accepted);
    });
    connect(cxButton9, &QPushButton::clicked, this, [this] {
        if (!m_p.Mensagens().Pergunta(s("Deseja recalcular o RPS?"), kPergunta))
            return;
        colhe();
        m_prep->RecalcRPS();
        mostra();
    });
    // The municipality picker: the service city chosen, saved with the row.
    connect(image4, &QToolButton::clicked, this, [this] {
        colhe();
        m_p.sCodMunSel.clear();
        if (Janelas::AbreModalEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", QString()}}) != QDialog::Accepted
            || m_p.sCodMunSel.trimmed().isEmpty())
            return;
        m_prep->Altera(s("CM_COD_MUN"), m_p.sCodMunSel.trimmed());
        mostra();
    });
    connect(btnDestinatario, &QPushButton::clicked, this, [this] {
        colhe();
        m_prep->LocalDoServico(true);
        mostra();
    });
    connect(btnEmitente, &QPushButton::clicked, this, [this] {
        colhe();
        m_prep->LocalDoServico(false);
        mostra();
    });
    connect(btnEditaCli, &QPushButton::clicked, this, [this] {
        if (!Janelas::Existe(s("TFrmNovoCadcli")) || !m_p.TemAutorizacaoAcesso(13)) {
            m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
            return;
        }
        m_p.dCodCliente = m_prep->Campo(s("CM_COD_CLI")).toInt();
        Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this);
        mostra();
    });
    m_p.LigaPrevineFormHide(this);
}

void TFrmPrepNFSeIpmAcessor::mostra()
{
    m_bMostrando = true;
    for (const TLigacaoBetha& l : m_ligacoes)
        l.mostra();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {m_prep->Campo(s("CM_COD_CLI"))});
    const bool tem = q.next();
    for (auto& [e, c] : m_cliente)
        e->setText(tem ? q.value(c).toString() : QString());
    BtnSalvar->setEnabled(m_prep->Editando());
    btnEmitir->setEnabled(podeEmitir());
    m_bMostrando = false;
}

void TFrmPrepNFSeIpmAcessor::colhe()
{
    for (const TLigacaoBetha& l : m_ligacoes)
        l.colhe();
}

bool TFrmPrepNFSeIpmAcessor::AbreRps()
{
    m_bAberto = true;
    m_prep->iCodOs = iCodOs;
    m_prep->iCodCli = iCodCli;
    m_prep->dTotSv = TCentavos::DeCentavos(iTotSv).Reais();
    m_prep->dTotDesc = TCentavos::DeCentavos(iTotDesc).Reais();
    const bool ok = m_prep->Abre(iCodRps);
    mostra();
    // Edits mark the row unsaved from here on.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_bMostrando)
                BtnSalvar->setEnabled(true);
        });
    connect(MemoDiscr, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bMostrando)
            BtnSalvar->setEnabled(true);
    });
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!m_bMostrando)
                BtnSalvar->setEnabled(true);
        });
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_bMostrando)
                BtnSalvar->setEnabled(true);
        });
    return ok;
}

void TFrmPrepNFSeIpmAcessor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bAberto)
        AbreRps();
}

void TFrmPrepNFSeIpmAcessor::BtnSalvarClick()
{
    colhe();
    m_prep->Salva();
    mostra();
}

void TFrmPrepNFSeIpmAcessor::btnEmitirClick()
{
    colhe();
    emite();
    mostra();
}

void TFrmPrepNFSeIpmAcessor::closeEvent(QCloseEvent* e)
{
    colhe();
    if (m_prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            m_prep->Salva();
        else
            m_prep->Cancela();
    }
    QDialog::closeEvent(e);
}
