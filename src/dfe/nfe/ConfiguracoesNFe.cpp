#include "dfe/nfe/ConfiguracoesNFe.h"

#include "dfe/componente/DFeBase.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"

#include <QDir>

// ---------------------------------------------------------------- general

void TGeralConfNFe::SetModeloDF(TpcnModeloDF v)
{
    m_modeloDF = v;
    m_modeloDFCodigo = zvConversaoNFe::ModeloDFToStr(v).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& v)
{
    if (v == m_idCSC)
        return;
    bool ok = false;
    const qint64 numero = v.trimmed().toLongLong(&ok);
    m_idCSC = ZvUtil::Int64ToZeroPadded(ok && numero > 0 ? numero : 0, 6);
}

void TGeralConfNFe::SetCSC(const QString& v)
{
    if (v == m_csc)
        return;
    m_csc = v.trimmed();
}

void TGeralConfNFe::Assign(const TGeralConf& o)
{
    TGeralConf::Assign(o);
    const auto* nfe = dynamic_cast<const TGeralConfNFe*>(&o);
    if (!nfe)
        return;
    SetModeloDF(nfe->ModeloDF());
    SetVersaoDF(nfe->VersaoDF());
    SetIdCSC(nfe->IdCSC());
    SetCSC(nfe->CSC());
    IncluirQRCodeXMLNFCe = nfe->IncluirQRCodeXMLNFCe;
}

// ---------------------------------------------------------------- files

void TArquivosConfNFe::Assign(const TArquivosConf& o)
{
    TArquivosConf::Assign(o);
    const auto* nfe = dynamic_cast<const TArquivosConfNFe*>(&o);
    if (!nfe)
        return;
    EmissaoPathNFe = nfe->EmissaoPathNFe;
    SalvarEvento = nfe->SalvarEvento;
    SalvarApenasNFeProcessadas = nfe->SalvarApenasNFeProcessadas;
    PathNFe = nfe->PathNFe;
    PathInu = nfe->PathInu;
    PathEvento = nfe->PathEvento;
    DownloadNFe.Assign(nfe->DownloadNFe);
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime& data, const QString& cnpj, int modelo)
{
    QString literal;
    if (modelo == 0) {
        if (TZvDFe* dono = m_confNFe->Owner())
            literal = dono->GetNomeModeloDFe();
    } else if (modelo == 55) {
        literal = QStringLiteral("NFe");
    } else if (modelo == 65) {
        literal = QStringLiteral("NFCe");
    }
    return GetPath(PathNFe, literal, cnpj, data);
}

QString TArquivosConfNFe::GetPathInu(const QString& cnpj)
{
    return GetPath(PathInu, QStringLiteral("Inu"), cnpj);
}

QString TArquivosConfNFe::GetPathEvento(zvConversao::TpcnTpEvento tipoEvento, const QString& cnpj,
                                        const QDateTime& data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, data);
    if (AdicionarLiteral) {
        pasta = ZvUtil::WithTrailingBackslash(pasta) + zvConversao::TpEventoToDesc(tipoEvento);
        QDir().mkpath(pasta);
    }
    return pasta;
}

QString TArquivosConfNFe::GetPathDownload(const QString& xNome, const QString& cnpj, const QDateTime& data)
{
    if (DownloadNFe.PathDownload.isEmpty())
        DownloadNFe.PathDownload = GetPathSalvar();
    QString inicio = DownloadNFe.PathDownload;
    if (DownloadNFe.SepararPorNome) {
        const QString nome = ZvUtil::OnlyAlphaNumeric(xNome);
        if (!nome.isEmpty())
            inicio = ZvUtil::WithTrailingBackslash(inicio) + nome;
    }
    return GetPath(inicio, QStringLiteral("Down"), cnpj, data);
}

// ---------------------------------------------------------------- container

std::unique_ptr<TGeralConf> TConfiguracoesNFe::CriarGeral() { return std::make_unique<TGeralConfNFe>(this); }

std::unique_ptr<TWebServicesConf> TConfiguracoesNFe::CriarWebServices()
{
    auto ws = std::make_unique<TWebServicesConf>(this);
    ws->ResourceName = QStringLiteral("ZvNFeServicos");
    return ws;
}

std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CriarArquivos() { return std::make_unique<TArquivosConfNFe>(this); }
