// Places the ends of coloured lines with the frame's projection-view matrix; the fourth component of
// a point is ignored, every point is a position.
cbuffer PerFrame : register(b1) {
  float4x4 matProjView;
};

struct VS_INPUT {
  float4 vPos : POS;
  float4 vColor : COL;
};

struct VS_OUTPUT {
  float4 vPos : SV_POSITION;
  float4 vColor : COLOR0;
};

VS_OUTPUT main(VS_INPUT input) {
  VS_OUTPUT output;
  output.vPos = mul(matProjView, float4(input.vPos.xyz, 1.0f));
  output.vColor = input.vColor;
  return output;
}
