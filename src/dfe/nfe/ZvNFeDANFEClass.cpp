#include "dfe/nfe/ZvNFeDANFEClass.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"

#include <QDir>

#include <cmath>

void TCasasDecimais::Set_qCom(int valor)
{
    m_qCom = valor >= 0 && valor <= 4 ? valor : 2;
}

void TCasasDecimais::Set_vUnCom(int valor)
{
    m_vUnCom = valor >= 0 && valor <= 10 ? valor : 2;
}

TZvNFeDANFEClass::~TZvNFeDANFEClass()
{
    // The component must not keep pointing at a printer that is gone.
    if (m_zvNFe && m_zvNFe->DANFE == this)
        m_zvNFe->DANFE = nullptr;
}

void TZvNFeDANFEClass::SetZvNFe(TZvNFe* valor)
{
    if (valor == m_zvNFe)
        return;
    TZvNFe* anterior = m_zvNFe;
    m_zvNFe = valor;
    if (anterior && anterior->DANFE == this)
        anterior->DANFE = nullptr;
    if (valor) {
        if (valor->DANFE && valor->DANFE != this)
            valor->DANFE->DesligaZvNFe(valor);
        valor->DANFE = this;
    }
}

QList<const TNFe*> TZvNFeDANFEClass::DocumentosDoComponente() const
{
    QList<const TNFe*> docs;
    if (!m_zvNFe)
        return docs;
    TNotasFiscais& notas = m_zvNFe->NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i)
        docs.append(&notas.GetItem(i).NFe());
    return docs;
}

void TZvNFeDANFEClass::DesligaZvNFe(const TZvNFe* componente)
{
    if (m_zvNFe == componente)
        m_zvNFe = nullptr;
}

void TZvNFeDANFEClass::SetPathPDF(const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return;
    m_pathPDF = valor;
    if (!m_pathPDF.endsWith(QLatin1Char('/')) && !m_pathPDF.endsWith(QDir::separator()))
        m_pathPDF += QLatin1Char('/');
}

QString TZvNFeDANFEClass::GetPathPDF() const
{
    if (m_pathPDF.trimmed().isEmpty())
        return {};
    return m_pathPDF;
}

void TZvNFeDANFEClass::naoImplementado(const QString& sMetodo) const
{
    throw EZvNFeException(sMetodo + QStringLiteral(" não implementado em: ") + ClassName());
}

void TZvNFeDANFEClass::ImprimirDANFE(const TNFe*) { naoImplementado(QStringLiteral("Imprimir")); }
void TZvNFeDANFEClass::ImprimirDANFECancelado(const TNFe*) { naoImplementado(QStringLiteral("ImprimirCancelado")); }
void TZvNFeDANFEClass::ImprimirDANFEResumido(const TNFe*) { naoImplementado(QStringLiteral("ImprimirResumido")); }
void TZvNFeDANFEClass::ImprimirDANFEPDF(const TNFe*, const QString&) { naoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TZvNFeDANFEClass::ImprimirDANFEResumidoPDF(const TNFe*) { naoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF")); }
void TZvNFeDANFEClass::ImprimirEVENTO(const TNFe*) { naoImplementado(QStringLiteral("Imprimir")); }
void TZvNFeDANFEClass::ImprimirEVENTOPDF(const TNFe*) { naoImplementado(QStringLiteral("ImprimirPDF")); }
void TZvNFeDANFEClass::ImprimirINUTILIZACAO(const TNFe*) { naoImplementado(QStringLiteral("Imprimir")); }
void TZvNFeDANFEClass::ImprimirINUTILIZACAOPDF(const TNFe*) { naoImplementado(QStringLiteral("ImprimirPDF")); }

QString TZvNFeDANFEClass::FormatQuantidade(double dValor, bool dForcarDecimais) const
{
    double inteira = 0;
    if (std::modf(dValor, &inteira) != 0 || dForcarDecimais) {
        if (CasasDecimais.Formato == TDetFormato::tdetMascara)
            return ZvUtil::FormatFloatBrazil(dValor, CasasDecimais._Mask_qCom);
        return ZvUtil::FormatFloatBrazil(dValor, ZvUtil::DecimalMask(CasasDecimais.Get_qCom(), true));
    }
    return QString::number(static_cast<qint64>(inteira));
}

QString TZvNFeDANFEClass::FormatValorUnitario(double dValor) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return ZvUtil::FormatFloatBrazil(dValor, CasasDecimais._Mask_vUnCom);
    return ZvUtil::FormatFloatBrazil(dValor, ZvUtil::DecimalMask(CasasDecimais.Get_vUnCom(), true));
}

QString TZvNFeDANFEClass::ManterCodigo(const QString& scEAN, const QString& scProd) const
{
    const QString ean = scEAN.trimmed();
    if (!ean.isEmpty() && UsaCodigoEanImpressao)
        return ean;
    return scProd.trimmed();
}

QString TZvNFeDANFEClass::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const
{
    if (ImprimeNomeFantasia && !sXFant.isEmpty())
        return sXFant;
    return sXNome;
}

QString TZvNFeDANFEClass::ManterQuantidades(double dQCom, double dQTrib) const
{
    QString r = FormatQuantidade(dQCom, true);
    if (dQTrib > 0)
        r += QStringLiteral("\r\n") + FormatQuantidade(dQTrib, true);
    return r;
}

QString TZvNFeDANFEClass::ManterUnidades(const QString& sUCom, const QString& sUTrib) const
{
    QString r = sUCom.trimmed();
    if (!sUTrib.trimmed().isEmpty())
        r += QStringLiteral("\r\n") + sUTrib.trimmed();
    return r;
}

QString TZvNFeDANFEClass::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    QString r = FormatValorUnitario(dVCom);
    if (dVTrib > 0)
        r += QStringLiteral("\r\n") + FormatValorUnitario(dVTrib);
    return r;
}
