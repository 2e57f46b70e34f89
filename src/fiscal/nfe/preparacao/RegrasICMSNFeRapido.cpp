// The quick fill of the product lines: one CST, CSOSN or CFOP on every line.
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

// sQuem is "CST", "CSOSN" or "CFOP", as the notices name it.
template <class F>
bool TRegrasICMSNFe::AplicaATodos(const QString& sQuem, const QString& sCodigo, bool bValido, F&& aplica)
{
    if (sCodigo.trimmed().isEmpty())
        return false;
    IMensagens& msg = m_prep.Mensagens();
    if (!bValido) {
        msg.Informacao(s("O %1 informado está incorreto.").arg(sQuem), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja aplicar esse %1 a todos os produtos da NF-e?").arg(sQuem), kPergunta))
        return false;
    TDocumentoNFe& doc = m_prep.Documento();
    // All the lines or none: a line refused half-way leaves the document as it was, and the lines
    // in memory are read again after the rollback.
    bool bFeito = false;
    try {
        TUnitOfWork uow(m_prep.Db());
        bFeito = true;
        for (TRegistroNFe& linha : doc.Produtos()) {
            if (!m_prep.PodeEditar(&linha)) {
                bFeito = false;
                break;
            }
            aplica(linha);
        }
        if (bFeito)
            uow.Confirma();
    } catch (...) {
        doc.RecarregaLinhas();
        throw;
    }
    if (!bFeito) {
        doc.RecarregaLinhas();
        return false;
    }
    msg.Aviso(s("O %1 foi aplicado a todos os produtos da NF-e.").arg(sQuem), kAviso);
    return true;
}

bool TRegrasICMSNFe::AplicarCST(const QString& sCST)
{
    const QString sCodigo = sCST.trimmed();
    return AplicaATodos(s("CST"), sCodigo, ValidaCST(sCodigo), [&](TRegistroNFe& linha) {
        linha.Define(s("CM_REG_TRI"), s("N"));
        linha.Define(s("CM_CST"), sCodigo);
        m_prep.GravaProduto(linha);
        CarregaSituTrib(linha, sCodigo);
        m_prep.GravaProduto(linha);
    });
}

bool TRegrasICMSNFe::AplicarCSOSN(const QString& sCSOSN)
{
    // Checked as typed: a blank around the code is refused.
    return AplicaATodos(s("CSOSN"), sCSOSN, ValidaCSOSN(sCSOSN), [&](TRegistroNFe& linha) {
        linha.Define(s("CM_REG_TRI"), s("S"));
        linha.Define(s("CM_CSOSN"), sCSOSN.toInt());
        m_prep.GravaProduto(linha);
        CarregaSituTrib(linha, sCSOSN);
        m_prep.GravaProduto(linha);
    });
}

bool TRegrasICMSNFe::AplicarCFOP(const QString& sCFOP)
{
    const QString sCodigo = sCFOP.trimmed();
    return AplicaATodos(s("CFOP"), sCodigo, ValidaCFOP(sCodigo), [&](TRegistroNFe& linha) {
        linha.Define(s("CM_CFOP"), sCodigo);
        m_prep.GravaProduto(linha);
    });
}
