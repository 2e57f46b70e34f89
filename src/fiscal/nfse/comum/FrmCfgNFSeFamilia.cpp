#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "ui/Editores.h"
#include "fiscal/nfse/comum/ControlesNFSe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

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

QList<QPair<const char*, const char*>> CamposTomador()
{
    return {{"Razão Social", "CM_RAZ_SOC"}, {"Fantasia", "CM_FAN_TAS"}, {"CNPJ/CPF", "CM_CNPJ_CLI"}, {"IE", "CM_IE_CLI"},
            {"e-mail", "CM_MAIL_CLI"},      {"e-mail SPED", "CM_MAIL_SPED"}, {"Endereço", "CM_END_CLI"}, {"Nº", "CM_NUM_END"},
            {"Complemento", "CM_COM_PLE"},  {"Bairro", "CM_BAI_CLI"},     {"Município", "CM_CID_CLI"}, {"UF", "CM_UF_CLI"},
            {"CEP", "CM_CEP_CLI"}};
}

} // namespace FamiliasSimplesNFSe

// ---- settings ----------------------------------------------------------------------------------

TJanelaCfgNFSe::TJanelaCfgNFSe(TDMPrincipal& principal, QWidget* pai, TCfgNFSeFamilia& cfg) : QDialog(pai), m_p(principal), m_cfg(cfg) {}

void TJanelaCfgNFSe::ligaNumRps()
{
    m_ligacoes << TLigacaoNFSe{[this] { EdtNumRps->setText(QString::number(m_cfg.Campo(s("CM_NUM_RPS_ATU")).toInt())); },
                                [this] { m_cfg.Define(s("CM_NUM_RPS_ATU"), EdtNumRps->text().trimmed().toInt()); }, EdtNumRps};
}

TLigacaoNFSe TJanelaCfgNFSe::ligaTexto(QLineEdit* e, const char* coluna, bool bApara)
{
    return ControlesNFSe::LigaTexto(
        e, [this, coluna, bApara] { return bApara ? m_cfg.Texto(QString::fromLatin1(coluna)).trimmed() : m_cfg.Texto(QString::fromLatin1(coluna)); },
        [this, coluna, bApara](const QString& v) { m_cfg.Define(QString::fromLatin1(coluna), bApara ? v.trimmed() : v); });
}

TLigacaoNFSe TJanelaCfgNFSe::ligaCombo(QComboBox* c, const char* coluna)
{
    return ControlesNFSe::LigaCombo(
        c, [this, coluna] { return m_cfg.Texto(QString::fromLatin1(coluna)); },
        [this, coluna](const QString& v) { m_cfg.Define(QString::fromLatin1(coluna), v); });
}

TLigacaoNFSe TJanelaCfgNFSe::ligaSimNao(QCheckBox* c, const char* coluna)
{
    return ControlesNFSe::LigaSimNao(
        c, [this, coluna] { return m_cfg.Texto(QString::fromLatin1(coluna)); },
        [this, coluna](const QString& v) { m_cfg.Define(QString::fromLatin1(coluna), v); });
}

TLigacaoNFSe TJanelaCfgNFSe::ligaValor(TEditValor* e, const char* coluna)
{
    return ControlesNFSe::LigaValor(e, [this, coluna] { return m_cfg.Campo(QString::fromLatin1(coluna)).toDouble(); },
                                    [this, coluna](double d) { m_cfg.Define(QString::fromLatin1(coluna), d); });
}

TLigacaoNFSe TJanelaCfgNFSe::ligaData(QLineEdit* e, const char* coluna)
{
    return {[this, e, coluna] { e->setText(m_cfg.Campo(QString::fromLatin1(coluna)).toDate().toString(s("dd/MM/yyyy"))); }, [] {}};
}

TLigacaoNFSe TJanelaCfgNFSe::ligaCaixa(QCheckBox* c, const char* coluna, const char* sim, const char* nao,
                                       std::function<bool(const QString&)> marcada)
{
    if (!marcada)
        marcada = [sim](const QString& v) { return v.trimmed() == QLatin1String(sim); };
    return {[this, c, coluna, marcada] { c->setChecked(marcada(m_cfg.Texto(QString::fromLatin1(coluna)))); },
            [this, c, coluna, sim, nao] { m_cfg.Define(QString::fromLatin1(coluna), QString::fromLatin1(c->isChecked() ? sim : nao)); }, c};
}

TLigacaoNFSe TJanelaCfgNFSe::ligaAmbiente(QCheckBox* c)
{
    return ligaCaixa(c, "CM_AMB_ENT", "T", "P", [](const QString& v) { return v.trimmed() != QLatin1String("P"); });
}

QWidget* TJanelaCfgNFSe::paginaValores(QWidget* pai, const QList<QPair<const char*, const char*>>& situacoesIss,
                                       const QList<QPair<const char*, const char*>>& aliquotas)
{
    auto* valores = new QWidget(pai);
    auto* lv = new QFormLayout(valores);
    auto* iss = ControlesNFSe::Combo(valores, "CbxIssRet", situacoesIss);
    lv->addRow(s("Situação tributária"), iss);
    m_ligacoes << ligaCombo(iss, "CM_ISS_RET");
    auto* grpAlq = new QGroupBox(s("ALIQUOTAS %"), valores);
    auto* la = new QFormLayout(grpAlq);
    for (const auto& [rotulo, coluna] : aliquotas) {
        auto* e = new TEditValor(grpAlq);
        e->setObjectName(s("EdtAlq") + s(rotulo));
        e->DefineFormato(2, false);
        la->addRow(s(rotulo), e);
        m_ligacoes << ligaValor(e, coluna);
        aliquota(e, s("Alíquota do ") + s(rotulo),
                 qstrcmp(coluna, "CM_ALQ_ISS") == 0 ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
    }
    lv->addRow(grpAlq);
    return valores;
}

std::optional<TLinhaCertificado> TJanelaCfgNFSe::escolheCertificado()
{
    const QString senhaCert = QStringLiteral("CM_SENHA_CERT");
    std::unique_ptr<QDialog> dlg = Janelas::CriaModal(s("TFrmSelCertificado"), m_p, this, {{"sSenhaCert", m_cfg.Texto(senhaCert)}});
    if (!dlg || dlg->exec() != QDialog::Accepted)
        return std::nullopt;
    QByteArray senhaArquivo;
    if (QMetaObject::invokeMethod(dlg.get(), "SenhaDoArquivo", Qt::DirectConnection, Q_RETURN_ARG(QByteArray, senhaArquivo))
        && !senhaArquivo.isEmpty())
        m_cfg.Define(senhaCert, QString::fromUtf8(senhaArquivo));
    return dlg->property(Janelas::kPropriedadeEscolha).value<TLinhaCertificado>();
}

QGroupBox* TJanelaCfgNFSe::grupoLogo(QWidget* pai)
{
    auto* grupo = new QGroupBox(s("LOGO"), pai);
    auto* lg = new QVBoxLayout(grupo);
    ImgLogoNfse = new QLabel(grupo);
    ImgLogoNfse->setObjectName(s("ImgLogoNfse"));
    ImgLogoNfse->setMinimumSize(160, 80);
    lg->addWidget(ImgLogoNfse);
    btnSelLogoNfse = new QPushButton(s("Selecionar"), grupo);
    btnSelLogoNfse->setObjectName(s("btnSelLogoNfse"));
    lg->addWidget(btnSelLogoNfse);
    connect(btnSelLogoNfse, &QPushButton::clicked, this, &TJanelaCfgNFSe::btnSelLogoNfseClick);
    EscolheLogo = [this] {
        return QFileDialog::getOpenFileName(this, s("Logo da NFS-e"), QString(), s("*.bmp , *.jpg , *.jpeg;(*.bmp *.jpg *.jpeg)"));
    };
    CarregaLogo();
    return grupo;
}

void TJanelaCfgNFSe::btnSelLogoNfseClick()
{
    const QString sArquivo = EscolheLogo ? EscolheLogo() : QString();
    if (sArquivo.isEmpty())
        return;
    m_cfg.GravaLogo(sArquivo);
    CarregaLogo();
}

void TJanelaCfgNFSe::CarregaLogo()
{
    if (!ImgLogoNfse)
        return;
    const QString sLogo = TCfgNFSeFamilia::CaminhoLogo();
    ImgLogoNfse->setPixmap(QFile::exists(sLogo) ? QPixmap(sLogo).scaled(160, 80, Qt::KeepAspectRatio) : QPixmap());
}

void TJanelaCfgNFSe::mostra()
{
    m_bMostrando = true;
    for (const TLigacaoNFSe& l : m_ligacoes)
        l.mostra();
    m_bMostrando = false;
    BtnSalva->setEnabled(m_cfg.Modificado() || m_cfg.Inserindo());
}

void TJanelaCfgNFSe::colhe()
{
    if (m_bAoAlterar)
        return;
    for (const TLigacaoNFSe& l : m_ligacoes)
        l.colhe();
}

void TJanelaCfgNFSe::colheAoAlterar()
{
    m_bAoAlterar = true;
    for (const TLigacaoNFSe& l : m_ligacoes) {
        const auto alterou = [this, colhe = l.colhe] {
            if (m_bMostrando)
                return;
            colhe();
            BtnSalva->setEnabled(m_cfg.Modificado() || m_cfg.Inserindo() || valorRecusado());
        };
        if (auto* c = qobject_cast<QComboBox*>(l.controle)) {
            connect(c, &QComboBox::currentIndexChanged, this, alterou);
            if (c->isEditable())
                connect(c, &QComboBox::editTextChanged, this, alterou);
        } else if (auto* k = qobject_cast<QCheckBox*>(l.controle))
            connect(k, &QCheckBox::toggled, this, alterou);
        else if (auto* e = qobject_cast<QLineEdit*>(l.controle))
            connect(e, &QLineEdit::textEdited, this, alterou);
    }
}

bool TJanelaCfgNFSe::confereTela()
{
    for (const TLigacaoNFSe& l : m_ligacoes)
        if (const auto* e = qobject_cast<const TEditValor*>(l.controle)) {
            double d = 0;
            if (!e->LeValor(d)) {
                m_p.Mensagens().Aviso(s("Valor incorreto"), kInformacao);
                return false;
            }
        }
    // The counter as typed: "1.500" or "15a" would be kept as 0 and the numbering would start over
    // at RPS numbers the provider already holds.
    if (EdtNumRps) {
        static const QRegularExpression algarismos(QStringLiteral("^[0-9]+$"));
        const QString t = EdtNumRps->text().trimmed();
        bool ok = false;
        t.toInt(&ok);
        if (!ok || !algarismos.match(t).hasMatch()) {
            m_p.Mensagens().Aviso(s("O número atual do RPS deve ter somente algarismos (informado: \"%1\").").arg(t), kAviso);
            EdtNumRps->setFocus();
            return false;
        }
    }
    return true;
}

void TJanelaCfgNFSe::aliquota(TEditValor* e, const QString& sCampo, TTipoAliquotaNFSe tipo)
{
    AliquotasNFSe::Prepara(e, tipo);
    m_aliquotas << TCaixaAliquotaNFSe{e, sCampo, tipo};
}

bool TJanelaCfgNFSe::confereAliquotas() { return AliquotasNFSe::Confere(m_p.Mensagens(), m_aliquotas); }

bool TJanelaCfgNFSe::valorRecusado() const
{
    for (const TLigacaoNFSe& l : m_ligacoes)
        if (const auto* e = qobject_cast<const TEditValor*>(l.controle)) {
            double d = 0;
            if (!e->LeValor(d))
                return true;
        }
    return false;
}

bool TJanelaCfgNFSe::BtnSalvaClick()
{
    colhe();
    if (!m_cfg.Modificado() && !m_cfg.Inserindo() && !valorRecusado())
        return false;
    if (!confereAliquotas() || !confereTela() || !m_cfg.Posta())
        return false;
    mostra();
    return true;
}

void TJanelaCfgNFSe::closeEvent(QCloseEvent* e)
{
    colhe();
    int fim = QDialog::Accepted;
    if (m_fecho.bSemprePergunta || m_cfg.Modificado() || m_cfg.Inserindo() || valorRecusado()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nas configurações da NFS-e?"), kAviso)) {
            // A refused save shows its notice; the window then stays or closes without storing,
            // and with no row stored at all the opener is told the settings were not made.
            const bool ok = confereAliquotas() && confereTela() && m_cfg.Posta();
            if (!ok && m_fecho.bRecusaFica) {
                e->ignore();
                return;
            }
            fim = ok || !m_cfg.Inserindo() ? QDialog::Accepted : QDialog::Rejected;
        } else {
            if (m_fecho.bNaoDescarta)
                m_cfg.Abre();
            fim = m_fecho.bNaoComLinhaAceita && !m_cfg.Inserindo() ? QDialog::Accepted : QDialog::Rejected;
        }
    }
    fechando();
    done(fim);
    e->accept();
}

TFrmCfgNFSeFamilia::TFrmCfgNFSeFamilia(TDMPrincipal& principal, QWidget* pai, const TCfgFamiliaNFSe& familia)
    : TJanelaCfgNFSe(principal, pai, Config), Config(principal, familia)
{
}

TLigacaoNFSe TFrmCfgNFSeFamilia::texto(QWidget* pai, QFormLayout* l, const char* rotulo, const char* coluna, int n)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s("Edt_") + s(coluna));
    e->setMaxLength(n);
    l->addRow(s(rotulo), e);
    return ligaTexto(e, coluna);
}

void TFrmCfgNFSeFamilia::monta(const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
                               const QList<QPair<const char*, const char*>>& situacoesIss, QFormLayout*& servico, QFormLayout*& abaixo)
{
    auto* lay = new QVBoxLayout(this);
    auto* grpPad = new QGroupBox(s("PREENCHIMENTO PADRÃO"), this);
    auto* lp = new QFormLayout(grpPad);
    m_ligacoes << texto(grpPad, lp, "Série", "CM_SER_IE", 10);
    EdtSerie = grpPad->findChild<QLineEdit*>(s("Edt_CM_SER_IE"));
    auto* tipo = ControlesNFSe::Combo(grpPad, "CbxTipoRps", ControlesNFSe::TiposRps());
    auto* natureza = ControlesNFSe::Combo(grpPad, "CbxNatureza", naturezas);
    lp->addRow(s("Tipo do RPS"), tipo);
    lp->addRow(s(sRotuloNatureza), natureza);
    m_ligacoes << ligaCombo(tipo, "CM_TIP_RPS") << ligaCombo(natureza, "CM_NAT_OPE");
    lay->addWidget(grpPad);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(s("PageControl"));
    auto* pgServico = new QWidget(abas);
    servico = new QFormLayout(pgServico);
    m_ligacoes << texto(pgServico, servico, "Item da lista de Serviço:", "CM_ITEM_LIST_SV", 4);
    ControlesNFSe::ItemDaLista(pgServico->findChild<QLineEdit*>(s("Edt_CM_ITEM_LIST_SV")));
    auto* valores = paginaValores(abas, situacoesIss,
                                  {{"PIS", "CM_ALQ_PIS"}, {"COFINS", "CM_ALQ_COFINS"}, {"INSS", "CM_ALQ_INSS"}, {"IR", "CM_ALQ_IR"},
                                   {"CSLL", "CM_ALQ_CSLL"}, {"ISS", "CM_ALQ_ISS"}});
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
    ligaNumRps();
    connect(BtnSalva, &QPushButton::clicked, this, &TJanelaCfgNFSe::BtnSalvaClick);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QDialog::close);
    m_p.LigaPrevineFormHide(this);
    Config.Abre();
}
