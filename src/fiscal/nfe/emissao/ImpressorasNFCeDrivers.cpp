// The receipt printers' Daruma and Bematech drivers handed to the NFC-e receipt of the emission module,
// registered when the library loads.
#include "fiscal/nfe/emissao/ImpressorasNFCe.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"

namespace {

class TDarumaNFCe final : public ImpressorasNFCe::IDaruma {
public:
    bool ComunicacaoOK() override { return m_unidade.ComunicacaoOK(); }
    bool ImprimeTexto(const QString& sTexto) override { return m_unidade.ImprimeTexto(sTexto); }
    void Fecha() override { m_unidade.Fecha(); }
    QString Erro() const override { return m_unidade.Erro(); }

private:
    TFrmComunicaDaruma m_unidade;
};

class TBematechNFCe final : public ImpressorasNFCe::IBematech {
public:
    explicit TBematechNFCe(const ImpressorasNFCe::TConfigBematech& cfg)
    {
        m_unidade.sPorta = cfg.sPorta;
        m_unidade.iModelImp = cfg.iModelImp;
        m_unidade.iMilimetrosPapel = cfg.iMilimetrosPapel;
        m_unidade.iLrgBarras = cfg.iLrgBarras;
        m_unidade.iAlturaBarras = cfg.iAlturaBarras;
        m_unidade.iPosCaracteresBarras = cfg.iPosCaracteresBarras;
        m_unidade.iFonte = cfg.iFonte;
        m_unidade.iMargem = cfg.iMargem;
        m_unidade.iModeloBarra = cfg.iModeloBarra;
        m_unidade.iPulaLinhas = cfg.iPulaLinhas;
    }
    bool AbreComunicacao() override { return m_unidade.AbreComunicacao(); }
    void ImprimeReco(const QString& sTexto) override { m_unidade.ImprimeReco(sTexto); }
    void ImprimeQRCode(const QString& sTexto, int i1, int i2, int i3, int i4, int i5) override
    {
        m_unidade.ImprimeQRCode(sTexto, i1, i2, i3, i4, i5);
    }
    void ImprimirBitmap(const QString& sArquivo) override { m_unidade.ImprimirBitmap(sArquivo); }
    void Guilhotina(int iLinhas) override { m_unidade.Guilhotina(iLinhas); }
    bool Ok() const override { return m_unidade.iRetorno == 1; }
    QString Erro() const override { return m_unidade.Erro(); }

private:
    TFrmComunicImpressorasMP m_unidade;
};

struct TRegistroImpressorasNFCe {
    TRegistroImpressorasNFCe()
    {
        ImpressorasNFCe::RegistraDaruma([] { return std::make_unique<TDarumaNFCe>(); });
        ImpressorasNFCe::RegistraBematech(
            [](const ImpressorasNFCe::TConfigBematech& cfg) { return std::make_unique<TBematechNFCe>(cfg); });
    }
};
const TRegistroImpressorasNFCe kRegistroImpressorasNFCe;

} // namespace
