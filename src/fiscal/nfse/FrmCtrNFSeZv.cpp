#include "fiscal/nfse/FrmCtrNFSeZv.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/FrmDMImpNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/NacionalNFSe.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "fiscal/nfse/SalvadorNFSe.h"

#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QTableWidget>

REGISTRA_JANELA(TFrmCtrNFSeZv);
REGISTRA_JANELA(TFrmCtrNFSeSalvador);

// The engine's and Salvador's lists read only the columns their grid shows: a long text column
// (the note's address) cost most of a long list's reading; an action reads its row afresh.
const TListaNFSe kListaNFSeZv = {"TAB_RPS_ZV",
                                 "CM_COD_RPS_ZV",
                                 "CM_RAZ_SOC",
                                 "CM_DAT_EMI DESC",
                                 "TAB_CFG_NFSE_ZV",
                                 "TFrmCfgNFSeZv",
                                 "ALTEROU STATUS NFSE ZV PARA:",
                                 "CM_SITU_RPS",
                                 nullptr,
                                 0,
                                 0,
                                 "CM_COD_RPS_ZV, CM_COD_OS, CM_DAT_EMI, CM_HOR_EMI, CM_NUM_LOTE, CM_RAZ_SOC, CM_SER_IE, CM_NUM_RPS, "
                                 "CM_NUM_NFSE, CM_VAL_SV, CM_SITU_RPS, CM_NUM_PROT",
                                 CodigosRps::kDuasLetras,
                                 nullptr,
                                 "",
                                 kTodasSituacoesRps,
                                 false,
                                 true};
const TListaNFSe kListaNFSeSalvador = {"TAB_RPS_SALVADOR",
                                       "CM_COD_RPS_SALVADOR",
                                       "CM_RAZ_SOC",
                                       "CM_DAT_EMI DESC",
                                       "TAB_CFG_NFSE_SALVADOR",
                                       "TFrmCfgNFSeSalvador",
                                       "ALTEROU STATUS NFSE ZV PARA:",
                                       "CM_SITU_RPS",
                                       nullptr,
                                       0,
                                       0,
                                       "CM_COD_RPS_SALVADOR, CM_COD_OS, CM_DAT_EMI, CM_NUM_LOTE, CM_RAZ_SOC, CM_SER_IE, "
                                       "CM_NUM_RPS, CM_NUM_NFSE, CM_VAL_SV, CM_SITU_RPS, CM_NUM_PROT"};

namespace {
const QString kCancelada = QStringLiteral("Essa NFS-e está cancelada. Deseja consultar a situação novamente?");
const QString kFalhou = QStringLiteral("A consulta do lote de RPS falhou. Tente novamente.");
const QString kSoEmitidas = QStringLiteral("Função disponível apenas para NFS-e emitidas.");

// The list's operations on a provider module whose operations have the same names (the engine's
// driver, Salvador's module), the module made on first use.
template <typename FModulo>
void liga(TProvedorCtrNFSe& p, FModulo modulo)
{
    p.ConsultaLote = [modulo](int c) { return modulo()->ConsultaLote(c); };
    p.ConsultaSituacao = [modulo](int c) { return modulo()->ConsultaSituacao(c); };
    p.ConsultaNFSe = [modulo](int c) { return modulo()->ConsultaNFSe(c); };
    p.CancelarNFSe = [modulo](int c, int cod, const QString& m) { return modulo()->CancelarNFSe(c, cod, m); };
    p.ChamaImpressao = [modulo](const QString& u, bool b) { modulo()->ChamaImpressao(u, b); };
}
} // namespace

TFrmCtrNFSeProvedor::TFrmCtrNFSeProvedor(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai, bool bSalvador)
    : TFrmCtrNFSe(principal, lista, pai), m_bSalvador(bSalvador)
{
    DefineColunas({{s("CM_COD_OS"), s("Det.")},
                   {s("CM_DAT_EMI"), s("Emissão")},
                   {s("CM_NUM_LOTE"), s("Lote")},
                   {s("CM_RAZ_SOC"), bSalvador ? s("Destinatario") : s("Destinatário")},
                   {s("CM_SER_IE"), bSalvador ? s("Serie") : s("Série")},
                   {s("CM_NUM_RPS"), s("Nº RPS")},
                   {s("CM_NUM_NFSE"), bSalvador ? s("N° NFS-e") : s("Nº NFS-e")},
                   {s("CM_VAL_SV"), s("Total Serviços")},
                   {s("Situacao"), s("Situação")},
                   {s("CM_NUM_PROT"), s("Protocolo")}});
    PopConsulta = new QMenu(this);
    PopConsulta->setObjectName(s("PopConsulta"));
    PopConsulta->addAction(s("Consultar Lote"), this, [this] { Consulta(0); });
    PopConsulta->addAction(s("Consultar RPS"), this, [this] { Consulta(1); });
    PopConsulta->addAction(s("NFS-e por RPS"), this, [this] { Consulta(2); });
    PopCancelar = new QMenu(this);
    PopCancelar->setObjectName(s("PopCancelar"));
    PopCancelar->addAction(s("1 - Erro de emissão"), this, [this] { Cancela(1); });
    PopCancelar->addAction(s("2 - Serviço não concluido"), this, [this] { Cancela(2); });
    PopCancelar->addAction(s("3 - RPS Cancelado na Emissão"), this, [this] { Cancela(3); });
    PopImpPdf = new QMenu(this);
    PopImpPdf->setObjectName(s("PopImpPdf"));
    PopImpPdf->addAction(s("Imprimir"), this, [this] {
        TFrmDMImpNFSe imp(m_p);
        imp.sTabelaRps = m_lista.sTabela;
        imp.sChaveRps = m_lista.sChave;
        imp.iCodRps = CodRpsAtual();
        if (!m_bSalvador)
            imp.sDescricao = linhaAtual().value(s("CM_DESC_IMP")).toString();
        if (imp.CarregaDadosXML(Provedor.Provedor ? Provedor.Provedor() : QString()))
            imp.Imprimir(this);
        Filtra();
    });
    PopImpPdf->addAction(s("Salvar em PDF."), this, [this] { SalvaPdf(); });
    // "Modo administrativo" > "Altera Protocolo"; "Salvar *.XML da NFS-e" (hidden in Salvador).
    auto* prot = new QAction(s("Altera Protocolo"), this);
    connect(prot, &QAction::triggered, this, &TFrmCtrNFSeProvedor::AlteraProtocolo);
    wwDBGrid1->addAction(prot);
    auto* xml = new QAction(s("Salvar *.XML da NFS-e"), this);
    xml->setVisible(!bSalvador);
    connect(xml, &QAction::triggered, this, &TFrmCtrNFSeProvedor::SalvaXml);
    wwDBGrid1->addAction(xml);

    // The provider is made again with the new settings.
    CriaBotoes({{"BtnConfig", "Configurações", Configuracoes([this] {
                     if (Provedor.Carrega)
                         Provedor.Carrega();
                 })},
                {"BtnImprimir", "Imprimir",
                 [this](int) {
                     Imprime();
                     return false;
                 }},
                {"BtnConsultar", "Consultar situação", nullptr, PopConsulta},
                {"BtnCancelar", "Cancelar NFS-e", nullptr, PopCancelar},
                {"BtnEmail", "Enviar por e-mail", [this](int) {
                     EnviaEmail();
                     return false;
                 }}});
    m_abertura.bAoMostrar = true;
    PedeArquivo = [this](const QString& sNome, bool bPdf) {
        return bPdf ? QFileDialog::getSaveFileName(this, QString(), sNome, s("Documento *.pdf|*.pdf").section(QLatin1Char('|'), 0, 0))
                    : QFileDialog::getSaveFileName(this, s("Selecione onde salvar o arquivo"), sNome, s("Arquivo da NF-e (*.xml)"));
    };
    GeraPdf = [this](int iCodRps, const QString& sArquivo) {
        TFrmDMImpNFSe imp(m_p);
        imp.sTabelaRps = m_lista.sTabela;
        imp.sChaveRps = m_lista.sChave;
        imp.iCodRps = iCodRps;
        if (!m_bSalvador)
            imp.sDescricao = linhaAtual().value(s("CM_DESC_IMP")).toString();
        return imp.CarregaDadosXML(Provedor.Provedor ? Provedor.Provedor() : QString()) && imp.GerarPDF(sArquivo);
    };
    EmailComAnexo = [this](int iCodCli, const QString& sPdf) {
        const std::unique_ptr<QDialog> janela =
            Janelas::CriaModal(s("TFrmEnviodeEmail"), m_p, this, {{"tipoEmail", s("tpNFSE")}, {"iCodCli", iCodCli}});
        if (!janela)
            return;
        QMetaObject::invokeMethod(janela.get(), "AddAnexo", Q_ARG(QString, sPdf), Q_ARG(bool, true));
        janela->exec();
    };
    resize(980, 600);
}

TFrmCtrNFSeProvedor::~TFrmCtrNFSeProvedor() = default;

bool TFrmCtrNFSeProvedor::Abre()
{
    if (!Ctr.Abertura())
        return false;
    if (Provedor.Carrega)
        Provedor.Carrega();
    return true;
}

// The current row as it is now, every column (the list holds only the grid's).
QVariantMap TFrmCtrNFSeProvedor::linhaAtual() const { return Ctr.Linha(CodRpsAtual()); }

void TFrmCtrNFSeProvedor::escolheImpressao(const QString& sUrl)
{
    if (sUrl.trimmed().size() <= 2) {
        PopImpPdf->popup(QCursor::pos());
        return;
    }
    const bool bSistema = m_p.Mensagens().Pergunta(s("Imprimir no sistema(SIM)?\nImprimir no Navegador(NÃO)?"), kPergunta);
    if (Provedor.ChamaImpressao)
        Provedor.ChamaImpressao(sUrl, !bSistema);
}

void TFrmCtrNFSeProvedor::Consulta(int iTipo)
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap l = linhaAtual();
    const int cod = CodRpsAtual();
    if (cod <= 0)
        return;
    const QString situ = l.value(s("CM_SITU_RPS")).toString().trimmed(), url = l.value(s("CM_URL_NFSE")).toString();
    const auto operacao = iTipo == 0 ? Provedor.ConsultaLote : iTipo == 1 ? Provedor.ConsultaSituacao : Provedor.ConsultaNFSe;
    auto roda = [&]() -> QString { return operacao ? operacao(cod) : QString(); };
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado);
    const bool enviado = situ == Codigo(TSituacaoRps::Enviado) || situ == Codigo(TSituacaoRps::Preparado);
    if (iTipo == 0) {
        bool vai3 = false;
        if (situ == ca) {
            if (msg.Pergunta(kCancelada, kPergunta)) {
                if (roda().trimmed().isEmpty())
                    msg.Aviso(kFalhou, kAviso);
                Filtra();
                return;
            }
            vai3 = true;
        } else if (enviado) {
            const QString r = roda();
            if (r.trimmed().isEmpty()) {
                msg.Aviso(kFalhou, kAviso);
                return;
            }
            if (r == em) {
                escolheImpressao(url);
                Filtra();
                return;
            }
            vai3 = true;
        } else {
            // An issued note is asked again too: the provider may have cancelled or replaced it.
            if (situ == em && roda().trimmed().isEmpty()) {
                msg.Aviso(kFalhou, kAviso);
                Filtra();
                return;
            }
            vai3 = true;
        }
        if (vai3) {
            const QVariantMap agora = Sql::PrimeiraLinha(
                m_p.DBAUTO(), s("SELECT CM_SITU_RPS, CM_URL_NFSE FROM %1 WHERE %2 = ?").arg(QLatin1String(m_lista.sTabela), QLatin1String(m_lista.sChave)),
                {cod});
            if (agora.value(s("CM_SITU_RPS")).toString().trimmed() == em && msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
                escolheImpressao(agora.value(s("CM_URL_NFSE")).toString());
            else if (agora.value(s("CM_SITU_RPS")).toString().trimmed() == Codigo(TSituacaoRps::Preparado))
                msg.Aviso(s("Esse RPS está preparado. Necessário acessar a Ordem de serviço referente e emitir a NFS-e"), kAviso);
            Filtra();
        }
        return;
    }
    if (situ == ca && msg.Pergunta(kCancelada, kPergunta)) {
        if (roda().trimmed().isEmpty()) {
            msg.Aviso(kFalhou, kAviso);
            return;
        }
        Filtra();
        return;
    }
    // "NFS-e por RPS" asks the provider for an issued note as well, and records what it says.
    if (!enviado && !(iTipo == 2 && situ == em)) {
        Filtra();
        return;
    }
    if (roda().trimmed().isEmpty())
        msg.Aviso(kFalhou, kAviso);
    else
        Filtra();
}

void TFrmCtrNFSeProvedor::Cancela(int iCodigo)
{
    IMensagens& msg = m_p.Mensagens();
    QString motivo;
    // The family asked once (before the module loads it is a resolution of its own).
    const QString familia = !m_bSalvador && Provedor.Provedor ? Provedor.Provedor() : QString();
    if (familia == QLatin1String("nacional")) {
        // The national event carries the reason's text, at least 15 characters.
        if (!Ctr.PedeTexto || !Ctr.PedeTexto(s("Cancelar NFS-e"), s("Motivo do cancelamento (mínimo de 15 caracteres)"), motivo))
            return;
    } else if (familia == QLatin1String("equiplano")) {
        bool ok = false;
        motivo = QInputDialog::getText(this, s("Cancelar NFSe"), s("Motivo de Cancelamento"), QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    if (linhaAtual().value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(kSoEmitidas, kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return;
    if (Provedor.CancelarNFSe)
        Provedor.CancelarNFSe(CodRpsAtual(), iCodigo, motivo);
    Filtra();
}

void TFrmCtrNFSeProvedor::Imprime()
{
    const QVariantMap l = linhaAtual();
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(kSoEmitidas, kAviso);
        return;
    }
    escolheImpressao(l.value(s("CM_URL_NFSE")).toString());
}

void TFrmCtrNFSeProvedor::SalvaPdf()
{
    const QVariantMap l = linhaAtual();
    const QString nome = s("NFSE_") + (m_bSalvador ? QString::number(CodRpsAtual()) : l.value(s("CM_NUM_NFSE")).toString().trimmed());
    const QString arq = PedeArquivo ? PedeArquivo(nome, true) : QString();
    if (arq.isEmpty())
        return;
    if (QFile::exists(arq)) {
        if (!m_p.Mensagens().Pergunta(s("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"), kPergunta))
            return;
        QFile::remove(arq);
    }
    const bool ok = GeraPdf && GeraPdf(CodRpsAtual(), arq);
    m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), s("Informação"));
    Filtra();
}

void TFrmCtrNFSeProvedor::SalvaXml()
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap l = linhaAtual();
    if (l.isEmpty()) {
        msg.Informacao(s("Nenhuma NF-e selecionada."), s("Informação"));
        return;
    }
    const QVariant xml = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_XML FROM %1 WHERE %2 = ?").arg(QLatin1String(m_lista.sTabela), QLatin1String(m_lista.sChave)),
                                       {CodRpsAtual()});
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() == Codigo(TSituacaoRps::Emitido) && xml.isNull()) {
        msg.Informacao(s("Arquivo XML não encontrado."), s("Informação"));
        return;
    }
    const QString arq = PedeArquivo ? PedeArquivo(s("NFSE000000000") + l.value(s("CM_NUM_NFSE")).toString().trimmed(), false) : QString();
    bool ok = false;
    if (!arq.isEmpty()) {
        QFile::remove(arq);
        QFile f(arq);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(xml.toString().toUtf8());
            f.close();
        }
        ok = QFile::exists(arq);
    }
    msg.Informacao(ok ? s("Arquivo gerado com sucesso.") : s("Não foi possível gerar o XML."), s("Informação"));
}

void TFrmCtrNFSeProvedor::EnviaEmail()
{
    const QVariantMap l = linhaAtual();
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(kSoEmitidas, kAviso);
        return;
    }
    if (l.value(s("CM_URL_NFSE")).toString().trimmed().size() >= 3) {
        PopEmail->popup(QCursor::pos());
        return;
    }
    const QString pdf = Texto::GeraNomeArqPDF(s("NFSE_") + QString::number(CodRpsAtual()) + s(".pdf"));
    if (!GeraPdf || !GeraPdf(CodRpsAtual(), pdf)) {
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
        return;
    }
    if (EmailComAnexo)
        EmailComAnexo(l.value(s("CM_COD_CLI")).toInt(), pdf);
}

void TFrmCtrNFSeProvedor::AlteraProtocolo()
{
    IMensagens& msg = m_p.Mensagens();
    const int cod = CodRpsAtual();
    if (cod <= 0) {
        msg.Aviso(s("Nenhuma nota selecionada na grade para alterar a situação."), kAviso);
        return;
    }
    if (!Ctr.PedeModoAdm())
        return;
    QString prot;
    if (Ctr.PedeTexto && Ctr.PedeTexto(s("INFORMAR"), s("Protocolo"), prot) && !prot.trimmed().isEmpty()) {
        try {
            TUnitOfWork u(m_p.DBAUTO());
            ExecutaComando(m_p.DBAUTO(),
                           s("UPDATE %1 SET CM_NUM_PROT = ? WHERE %2 = ?").arg(QLatin1String(m_lista.sTabela), QLatin1String(m_lista.sChave)),
                           {prot.trimmed().left(50), cod});
            m_p.RegistraLOGNFE(s("MODO ADM"), s("ALTEROU PROTOCOLO DA NFSE ZV PARA: ") + prot.trimmed() + s(" CodPK: ") + QString::number(cod));
            u.Confirma();
            msg.Informacao(s("Protocolo alterado."), kInformacao);
            Filtra();
        } catch (const TErroBanco&) {
            msg.Aviso(s("Nenhuma nota selecionada na grade para alterar a situação."), kAviso);
        }
    }
    if (msg.Pergunta(s("Deseja consultar a nota?"), s("PERGUNTA")))
        Consulta(0);
}

// ---- the engine's cities ----------------------------------------------------------------------------

TFrmCtrNFSeZv::TFrmCtrNFSeZv(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSeProvedor(principal, kListaNFSeZv, pai, false), m_janelas(janelas)
{
    setObjectName(s("FrmCtrNFSeZv"));
    setWindowTitle(s("CONTROLE DE NFS-E"));
    if (!m_janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        m_janelas = m_tela.get();
    }
    Provedor.Carrega = [this] {
        m_modulo = std::make_unique<TFrmModuloNFSe>(m_p, *m_janelas);
        try {
            m_modulo->CarregarConfiguracoes();
        } catch (const std::exception& e) {
            m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
        }
    };
    liga(Provedor, [this]() -> TFrmModuloNFSe* {
        if (!m_modulo)
            Provedor.Carrega();
        return m_modulo.get();
    });
    // Before the module is loaded (a fresh list) the family is the resolver's, as the module's will be.
    Provedor.Provedor = [this] { return m_modulo ? m_modulo->sProvedor : DestinoNFSe::Para(m_p.DBAUTO(), m_p.DataServidor()).Familia(); };
    AcaoSubstituir = PopCancelar->addAction(s("Substituir NFS-e"), this, [this] { Substitui(); });
    AcaoSubstituir->setObjectName(s("AcaoSubstituir"));
    const auto carrega = Provedor.Carrega;
    Provedor.Carrega = [this, carrega] {
        carrega();
        ajustaNacional();
    };
    ajustaNacional();
}

TFrmCtrNFSeZv::~TFrmCtrNFSeZv() = default;

void TFrmCtrNFSeZv::ajustaNacional()
{
    const bool nacional = Provedor.Provedor() == QLatin1String("nacional");
    const QList<QAction*> acoes = PopCancelar->actions();
    static const char* const textos[2][3] = {{"1 - Erro de emissão", "2 - Serviço não concluido", "3 - RPS Cancelado na Emissão"},
                                             {"1 - Erro na emissão", "2 - Serviço não prestado", "9 - Outros"}};
    for (int i = 0; i < 3 && i < acoes.size(); ++i)
        acoes[i]->setText(s(textos[nacional ? 1 : 0][i]));
    AcaoSubstituir->setVisible(nacional);
}

void TFrmCtrNFSeZv::Substitui()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_modulo && Provedor.Carrega)
        Provedor.Carrega();
    if (!m_modulo || !m_modulo->Nacional())
        return;
    const QVariantMap l = linhaAtual();
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(kSoEmitidas, kAviso);
        return;
    }
    QString motivo;
    if (!Ctr.PedeTexto || !Ctr.PedeTexto(s("Substituir NFS-e"), s("Motivo da substituição (mínimo de 15 caracteres)"), motivo))
        return;
    if (motivo.simplified().size() < 15) {
        msg.Aviso(s("Informe o motivo da substituição com pelo menos 15 caracteres."), kAviso);
        return;
    }
    if (m_modulo->Nacional()->NovoSubstituto(CodRpsAtual(), QStringLiteral("99"), motivo) > 0)
        msg.Informacao(s("O RPS que substitui essa NFS-e foi criado. Emita-o pela ordem de serviço (\"Preparar NFS-e\"): a "
                         "NFS-e atual será cancelada por substituição quando a nova for emitida."),
                       kInformacao);
    Filtra();
}

// ---- Salvador -----------------------------------------------------------------------------------------

TFrmCtrNFSeSalvador::TFrmCtrNFSeSalvador(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSeProvedor(principal, kListaNFSeSalvador, pai, true), m_janelas(janelas)
{
    setObjectName(s("FrmCtrNFSeSalvador"));
    setWindowTitle(s("CONTROLE DE NFS-e SALVADOR"));
    if (!m_janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        m_janelas = m_tela.get();
    }
    Provedor.Carrega = [this] {
        m_modulo = std::make_unique<TFrmNFSeSalvador>(m_p, *m_janelas);
        m_modulo->CarregarConfiguracoes();
    };
    liga(Provedor, [this]() -> TFrmNFSeSalvador* {
        if (!m_modulo)
            Provedor.Carrega();
        return m_modulo.get();
    });
    Provedor.Provedor = [] { return s("SALVADOR"); };
}

TFrmCtrNFSeSalvador::~TFrmCtrNFSeSalvador() = default;
