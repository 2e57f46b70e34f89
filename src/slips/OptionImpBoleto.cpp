#include "slips/OptionImpBoleto.h"

#include "context/DMPrincipal.h"
#include "context/NaoMostrar.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "layouts/boleto/Boleto.h"
#include "slips/Boletos.h"
#include "slips/CtrRemessas.h"
#include "slips/FrmDMGeraBoleto.h"

#include <QDir>
#include <QFile>
#include <QUuid>

void TOptionImpBoleto::Carrega()
{
    linhas.clear();
    for (const QVariantMap& r : Sql::Linhas(m_p.DBAUTO(),
                                            QStringLiteral("SELECT CM_COD_PGT, CM_NOS_NUM, CM_PAR_CEL, CM_BOM_PAR, CM_VAL_PGT FROM TAB_PGT_VND "
                                                           "WHERE CM_COD_PARC = ? ORDER BY CM_COD_PGT"),
                                            {sCodParc})) {
        TLinha l;
        l.iCodPgt = r.value(QStringLiteral("CM_COD_PGT")).toInt();
        l.sNossoNum = r.value(QStringLiteral("CM_NOS_NUM")).toString().trimmed();
        l.sParcela = r.value(QStringLiteral("CM_PAR_CEL")).toString().trimmed();
        l.bomPara = r.value(QStringLiteral("CM_BOM_PAR")).toDate();
        l.valor = TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_PGT")));
        linhas << l;
    }
}

QList<int> TOptionImpBoleto::Selecionados() const
{
    QList<int> r;
    for (const TLinha& l : linhas)
        if (l.bSelecionado)
            r << l.iCodPgt;
    return r;
}

bool TOptionImpBoleto::TemSelecao()
{
    if (!Selecionados().isEmpty())
        return true;
    m_p.Mensagens().Aviso(s("Nenhum BOLETO selecionado. É necessário selecionar ao menos um BOLETO."), kAviso);
    return false;
}

int TOptionImpBoleto::CarregaBoletos(TDUDuRozide& boleto)
{
    QStringList nossos;
    for (const TLinha& l : linhas)
        if (l.bSelecionado) {
            if (l.sNossoNum.isEmpty() || Boletos::Emitido(m_p, l.sNossoNum).isEmpty()) {
                m_p.Mensagens().Aviso(s("O BOLETO não foi encontrado. Por favor apague o recebimento em BOLETO e gere-o novamente."), kAviso);
                return -1;
            }
            nossos << l.sNossoNum;
        }
    if (nossos.isEmpty())
        return -1;
    sNossoNum = nossos.first();
    try {
        Boletos::CarregaEmitidos(m_p, boleto, nossos);
    } catch (const TErroBoleto& e) {
        m_p.Mensagens().Aviso(e.Mensagem(), kAviso);
        return -1;
    }
    return Boletos::Emitido(m_p, nossos.last()).value(QStringLiteral("CM_COD_CFG_BLT")).toInt();
}

bool TOptionImpBoleto::Lembrete(int iCodCfg, const QString& sForm)
{
    if (Boletos::Texto(Boletos::Configuracao(m_p, iCodCfg), "CM_BLT_REG") != QStringLiteral("S"))
        return true;
    return TNaoMostrar(m_p).MsgGeralNaoMostrar(6, sForm, true, QString(),
                                               s("LEMBRETE: É necessário GERAR e TRANSMITIR a REMESSA desse(s) boleto(s) antes do "
                                                 "cliente pagá-lo. Deseja continuar?"),
                                               s("LEMBRETE"));
}

bool TOptionImpBoleto::SalvaPDF(const QString& sCaminho, const QString& sForm, bool bLembra)
{
    if (!TemSelecao())
        return false;
    TDUDuRozide boleto;
    const int cfg = CarregaBoletos(boleto);
    if (cfg < 0 || (bLembra && !Lembrete(cfg, sForm)))
        return false;
    TFrmDMGeraBoleto imp(m_p);
    imp.DadosBoleto = &boleto;
    QString erro;
    bool ok = false;
    try {
        imp.CarregaDados();
        ok = imp.GerarPDF(sCaminho, erro);
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
    }
    if (!ok) {
        m_p.Mensagens().Informacao(s("Falha ao gerar o arquivo.") + (erro.isEmpty() ? QString() : QStringLiteral("\n") + erro), kInformacao);
        return false;
    }
    return true;
}

QString TOptionImpBoleto::PdfParaEmail(const QString& sForm)
{
    const QString pasta = Instalacao::Arquivo(QStringLiteral("BOLETOS"));
    QDir().mkpath(pasta);
    // A name no other e-mail takes: the server's moment in full and a unique suffix.
    const QString nome = m_p.DataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmmsszzz")) + QLatin1Char('_') +
                         QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper() + QStringLiteral(".PDF");
    const QString caminho = QDir(pasta).filePath(nome);
    return SalvaPDF(caminho, sForm) && QFile::exists(caminho) ? caminho : QString();
}

QString TOptionImpBoleto::GeraRemessa(const std::function<QString(const QString&)>& sCaminho)
{
    if (!TemSelecao())
        return {};
    TDUDuRozide boleto;
    const int cfg = CarregaBoletos(boleto);
    if (cfg < 0)
        return {};
    if (Boletos::Texto(Boletos::Configuracao(m_p, cfg), "CM_BLT_REG") != QStringLiteral("S")) {
        m_p.Mensagens().Aviso(s("Para utilizar essa função, na configuração de boleto utilizada, na janela: CONFIGURAÇÔES DE BOLETO, o "
                                "campo BOLETO COM REGISTRO deve estar selecionado como: SIM."),
                              kAviso);
        return {};
    }
    return TCtrRemessas(m_p).GeraArquivo(cfg, Selecionados(), sCaminho);
}

int TOptionImpBoleto::IncluiNaRemessa()
{
    if (!TemSelecao())
        return -1;
    TDUDuRozide boleto;
    const int cfg = CarregaBoletos(boleto);
    if (cfg < 0)
        return -1;
    return TCtrRemessas(m_p).IncluiNaRemessaDiaria(cfg, Selecionados());
}
