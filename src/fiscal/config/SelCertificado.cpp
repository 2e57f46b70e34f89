#include "fiscal/config/SelCertificado.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/core/ZvDFeException.h"
#include "shell/modulo/DMPrincipal.h"

#include <QDir>

TSelCertificado::TSelCertificado(TDMPrincipal& principal) : m_p(principal)
{
}

void TSelCertificado::CarregaCert()
{
    IMensagens& msg = m_p.Mensagens();
    m_linhas.clear();
    msg.Aguarde();
    QString erro;
    try {
        m_linhas = CertificadosNFe::Lista(m_senha);
    } catch (const EZvDFeException& e) {
        erro = e.Mensagem();
    }
    msg.FimAguarde();
    if (!erro.isEmpty())
        msg.Aviso(s("Não foi possível ler os certificados do computador.\r") + erro, QStringLiteral("Aviso"));
    else if (m_linhas.isEmpty())
        msg.Aviso(s("Nenhum certificado encontrado no computador."), QStringLiteral("Aviso"));
}

bool TSelCertificado::Seleciona(int linha, bool bSoEsteComputador)
{
    IMensagens& msg = m_p.Mensagens();
    if (m_linhas.isEmpty() || linha < 0 || linha >= m_linhas.size()) {
        msg.Aviso(s("Nenhum certificado para ser selecionado."), QStringLiteral("Aviso"));
        return false;
    }
    const TLinhaCertificado& l = m_linhas.at(linha);
    if (bSoEsteComputador) {
        if (!msg.Pergunta(s("Confirma seleção de CERTIFICADO apenas para esse computador?"), QStringLiteral("Pergunta")))
            return false;
        if (!QDir(Instalacao::Pasta()).exists())
            msg.Aviso(s("Necessário criar o diretório %1 nesse computador, antes de utilizar essa função.")
                          .arg(QDir::toNativeSeparators(Instalacao::Pasta())),
                      QStringLiteral("Aviso"));
        else if (!CertificadosNFe::GravaCertIni(l.NumSerie))
            msg.Aviso(s("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(CertificadosNFe::ArquivoCertIni())),
                      QStringLiteral("Aviso"));
        else
            msg.Aviso(s("Certificado selecionado para esse computador."), QStringLiteral("Aviso"));
        return false;
    }
    m_p.sEmi = l.Emissao;
    m_p.sVenc = l.Vencimento;
    m_p.sThumb = l.thumb;
    m_p.sCert = l.Certificadora;
    m_p.sNumSerie = l.NumSerie;
    return true;
}
