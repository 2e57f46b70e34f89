#include "fiscal/sat/PrepDocSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/EmailSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "taxes/ManutTributos.h"
#include "taxes/TabIBPT.h"
#include "ui/Email.h"
#include "ui/FrmFuncoes.h"
#include "context/SenhaInt.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QVariantMap TPrepDocSAT::Cabecalho() const
{
    return Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {m_iCodSAT});
}

QList<QVariantMap> TPrepDocSAT::Itens() const
{
    return Sql::Linhas(m_p.DBAUTO(), s("SELECT * FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ? ORDER BY CM_COD_ITEM_SAT"), {m_iCodSAT});
}

QList<QVariantMap> TPrepDocSAT::Pagamentos() const
{
    return Sql::Linhas(m_p.DBAUTO(), s("SELECT * FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ? ORDER BY CM_COD_PGT_SAT"), {m_iCodSAT});
}

QString TPrepDocSAT::Status() const { return Cabecalho().value(s("CM_STA_TUS")).toString().trimmed(); }

bool TPrepDocSAT::Transmitir()
{
    IMensagens& msg = m_p.Mensagens();
    if (Status() == Codigo(TSituacaoSat::Emitido)) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    // Past the CF-e's end nothing is validated for a send that cannot be made; a draft whose last
    // send went unanswered still goes to the device, which may have issued it before the end.
    if (const QString recusa = TConfigSAT::RecusaNovoCFe(m_p);
        !recusa.isEmpty() && Cabecalho().value(s("CM_NUM_SESSAO")).isNull()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    const QList<ValidacaoSAT::TProblema> problemas = ValidacaoSAT::ValidarSAT(Cabecalho(), Itens(), Pagamentos());
    if (!problemas.isEmpty()) {
        if (!msg.Pergunta(s("ATENÇÃO !!!\rPodem existir problemas na validação do SAT. Ignorar validação e tentar transmitir?"),
                          kPergunta)) {
            QStringList linhas;
            for (const auto& p : problemas)
                linhas << p.sValidacao;
            if (MostraValidacao)
                MostraValidacao(linhas);
            return false;
        }
    }
    if (!TTransmissaoSAT(m_p).Transmitir(m_iCodSAT))
        return false;
    if (msg.Pergunta(s("Deseja imprimir o SAT CF-e?"), kPergunta))
        ExtratoSAT::ImpCFE(m_p, m_iCodSAT, TConfigSAT::Le(m_p).sModImp);
    EmailSAT::EnviaCopiaConfigurada(m_p, m_iCodSAT);
    return true;
}

bool TPrepDocSAT::Excluir()
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap cab = Cabecalho();
    const QString sta = cab.value(s("CM_STA_TUS")).toString().trimmed();
    if (sta == Codigo(TSituacaoSat::Emitido)) {
        msg.Aviso(s("Esse CF-e já foi emitido, portanto não pode ser excluído."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Ao excluir esse CF-e, ELE NÃO SERÁ CANCELADO NA RECEITA.\rUtilize essa função para excluir uma CF-e que não "
                        "foi EMITIDA.\rSempre verifique com seu contador as implicações de excluir um CF-e.\rDeseja excluir esse CF-e?"),
                      kAviso))
        return false;
    // The fiscal XMLs a cancelled CF-e carries are kept before its rows go.
    const QString pasta = Instalacao::Arquivo(s("XML/EXCLUIDAS"));
    const QString chave = cab.value(s("CM_CHA_VE")).toString().trimmed();
    const struct {
        const char* col;
        QString sufixo;
    } xmls[] = {{"CM_XML_SAT", QString()}, {"CM_XML_CANCELA", s("-canc")}};
    for (const auto& x : xmls) {
        const QString conteudo = cab.value(QString::fromLatin1(x.col)).toString();
        if (conteudo.trimmed().isEmpty())
            continue;
        const QString base = (chave.isEmpty() ? QString::number(m_iCodSAT) : chave) + x.sufixo;
        QString nome = QDir(pasta).filePath(base + s(".xml"));
        for (int n = 1; QFile::exists(nome); ++n)
            nome = QDir(pasta).filePath(base + s("[%1].xml").arg(n));
        QSaveFile f(nome);
        const QByteArray b = conteudo.toUtf8();
        if (!QDir().mkpath(pasta) || !f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
            msg.Aviso(s("Não foi possível guardar o XML do SAT CF-e em ") + pasta + s(". O SAT CF-e não foi excluído."), kAviso);
            return false;
        }
    }
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ?"), {m_iCodSAT});
        Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {m_iCodSAT});
        if (Sql::Consulta(m_p.DBAUTO(), s("DELETE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ? AND CM_STA_TUS <> ?"), {m_iCodSAT, Codigo(TSituacaoSat::Emitido)})
                .numRowsAffected()
            != 1)
            return false; // issued meanwhile at another station: nothing goes
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Aviso(s("Não foi possível excluir o SAT CF-e: ") + e.Mensagem(), kAviso);
        return false;
    }
    return true;
}

bool TPrepDocSAT::CarregaTribAprox(int iCodItemSAT)
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap i = Sql::PrimeiraLinha(
        m_p.DBAUTO(), s("SELECT CM_ORI_GEM, CM_NCM, CM_POR_CNT_TRIB FROM TAB_ITEM_SAT WHERE CM_COD_ITEM_SAT = ? AND CM_COD_SAT_CFE = ?"),
        {iCodItemSAT, m_iCodSAT});
    if (i.isEmpty())
        return false;
    // The signed CF-e stays as the device signed it, as every other edit of its items.
    const QString sEmitido = Codigo(TSituacaoSat::Emitido), sCancelado = Codigo(TSituacaoSat::Cancelado);
    if (const QString sta = Status(); sta == sEmitido || sta == sCancelado) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    const QString origem = i.value(s("CM_ORI_GEM")).toString().trimmed(), ncm = i.value(s("CM_NCM")).toString().trimmed();
    if (origem.isEmpty()) {
        msg.Aviso(s("A ORIGEM do produto deve ser informada."), kAviso);
        return false;
    }
    if (ncm.isEmpty()) {
        msg.Aviso(s("O NCM do produto deve estar preenchido."), kAviso);
        return false;
    }
    if (i.value(s("CM_POR_CNT_TRIB")).toDouble() > 0
        && !msg.Pergunta(s("A porcentagem atual será substituída. Deseja continuar?"), kPergunta))
        return false;
    if (!TFrmFuncoes(m_p).TemIBPT())
        return false;
    qint64 centesimos = 0;
    if (!TTabIBPT(m_p).Percentual(ncm, origem, centesimos)) {
        msg.Informacao(s("A % aproximada de tributos não foi encontrada."), kInformacao);
        return false;
    }
    // Issued at another station while the share was looked up: nothing changes.
    if (ExecutaComando(m_p.DBAUTO(),
                       s("UPDATE TAB_ITEM_SAT SET CM_POR_CNT_TRIB = ? WHERE CM_COD_ITEM_SAT = ? AND EXISTS (SELECT 1 FROM TAB_SAT_CFE "
                         "WHERE CM_COD_SAT_CFE = ? AND COALESCE(TRIM(CM_STA_TUS), '') NOT IN (?, ?))"),
                       {TCentesimos::ParaColuna(centesimos), iCodItemSAT, m_iCodSAT, sEmitido, sCancelado})
        != 1) {
        msg.Aviso(s("Esse SAT já foi emitido."), kAviso);
        return false;
    }
    msg.Informacao(s("Valor atualizado com sucesso."), kInformacao);
    return true;
}

bool TPrepDocSAT::SalvaXmlVenda(const QString& sCaminho)
{
    IMensagens& msg = m_p.Mensagens();
    if (QFile::exists(sCaminho)) {
        if (!msg.Pergunta(s("Já existe um arquivo com o mesmo no local escolhido. Deseja substituí-lo?"), kPergunta))
            return false;
        QFile::remove(sCaminho);
    }
    QSaveFile f(sCaminho);
    const QByteArray b = TTransmissaoSAT(m_p).GeraXmlSAT(m_iCodSAT).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit() || !QFile::exists(sCaminho)) {
        msg.Erro(s("Falha ao gerar o arquivo."), kAviso);
        return false;
    }
    msg.Aviso(s("Arquivo Gerado com sucesso."), kAviso);
    return true;
}

bool TPrepDocSAT::EnviarParaZavor()
{
    IMensagens& msg = m_p.Mensagens();
    const QString sArquivo = Instalacao::Arquivo(s("SAT.XML"));
    QFile::remove(sArquivo);
    {
        QSaveFile f(sArquivo);
        const QByteArray b = TTransmissaoSAT(m_p).GeraXmlSAT(m_iCodSAT).toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit() || !QFile::exists(sArquivo)) {
            msg.Erro(s("Falha ao gerar o arquivo."), kAviso);
            return false;
        }
    }
    // The support lock, in its fiscal-document mode, through the module's message boxes.
    const TSenhaInt senha(m_p);
    if (!msg.SenhaInt(m_p, senha))
        return false;
    TEmail& email = TEmail::De(m_p);
    email.Memo2 = TEmail::CorpoSuporte(m_p);
    if (email.EnviaEmailInterno(Instalacao::Config(s("Online/EmailSuporte")).toString().trimmed(), s("Envio de XML do SAT CF-e"),
                                sArquivo)) {
        msg.Erro(s("O e-mail foi enviado com sucesso."), kAviso);
        return true;
    }
    msg.Erro(s("FALHA ao enviar o e-mail. Tente novamente."), kAviso);
    return false;
}
